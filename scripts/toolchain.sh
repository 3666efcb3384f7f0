# Sourced by the build scripts: the C++ compiler they configure a new build folder with. $CXX
# when it is set; otherwise Clang where it is installed, which compiles this project in about
# half the time GCC takes (with the sanitizers in about a third); otherwise the system's c++. A
# build folder keeps the compiler it was first configured with.
if [[ -z ${CXX:-} ]] && command -v clang++ >/dev/null; then
    export CXX=clang++
fi
