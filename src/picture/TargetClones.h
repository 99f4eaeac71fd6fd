#pragma once

// A loop built twice, for processors with AVX2 and for the rest, the build
// chosen when the program starts: only on x86 with the GNU C library, which
// makes the choice. Elsewhere (ARM, say) it is built once.
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GLIBC__)
#define ORVANTH_ALSO_FOR_AVX2 __attribute__((target_clones("avx2", "default")))
#else
#define ORVANTH_ALSO_FOR_AVX2
#endif
