# Building Orvanth for 64-bit ARM Linux (Debian's arm64) on an x86-64 Debian
# machine: Debian's aarch64-linux-gnu cross compiler, the :arm64 libraries
# installed beside the machine's own (multiarch, under aarch64-linux-gnu in
# /usr), and QEMU's user mode to run what the build runs (the icon tool, the
# tests' discovery) and what CTest runs. scripts/arm64.sh installs them all
# and uses this file:
#
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(ORVANTH_TARGET_TRIPLET aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${ORVANTH_TARGET_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${ORVANTH_TARGET_TRIPLET}-g++)

# The libraries are looked for in the machine's own /usr, in its arm64
# folders only: the build machine's libraries are of no use to an arm64
# program. pkg-config answers for the arm64 packages through its wrapper.
set(CMAKE_LIBRARY_ARCHITECTURE ${ORVANTH_TARGET_TRIPLET})
set(PKG_CONFIG_EXECUTABLE ${ORVANTH_TARGET_TRIPLET}-pkg-config CACHE FILEPATH
    "pkg-config for the arm64 libraries")

# The arm64 programs run here under QEMU: CMake puts this in front of every
# program of the build that a build step, GoogleTest's discovery or CTest
# runs. The dynamic loader is the one of the arm64 C library installed with
# the :arm64 packages (/lib/ld-linux-aarch64.so.1), not the cross compiler's
# own copy in /usr/aarch64-linux-gnu: the two can be different releases, and
# the loader of one with the C library of the other breaks threads
# (pthread_create loops for ever, as in every video encoder's start).
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /)

# The Debian package is for arm64, not for the build machine's architecture.
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
