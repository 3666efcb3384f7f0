# Sourced by the build scripts: the C++ compiler they configure a new build folder with. $CXX
# when it is set; otherwise Clang where it is installed, which compiles this project's plain build
# in two thirds of the time GCC takes and its sanitizer build in under half; otherwise the
# system's c++. A build folder keeps the compiler it was first configured with.
if [[ -z ${CXX:-} ]] && command -v clang++ >/dev/null; then
    export CXX=clang++
fi
