// Stands in for GMP on the include path of matrixgame's core, which uses the standard library
// only: exact arithmetic belongs to the analysis (game/analysis/), which links GMP.
#error "the core of matrixgame uses the standard library only: GMP belongs in game/analysis/"
