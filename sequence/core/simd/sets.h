// The vector kernel sets, each described once: its name (its source file
// simd/NAME.cpp, its namespace and its Kernels object NAME::kSet), the CPU
// features its kernels are compiled for, in the compiler's target names, and
// its place in the order of preference, best first. What else lists the sets
// derives from these lines: the build's sources and its capped bench builds
// (sequence/core/CMakeLists.txt reads the list line below), each set's
// target region, the declarations (x86.h), the library's list of compiled
// sets (choice.h), and which sets a CPU runs (cpu.h, which knows each
// feature's CPUID bit and the register state it needs).
#pragma once

#define SEQ_SET_FEATURES_avx512 "avx2,avx512f,avx512bw,avx512vl,avx512vbmi,avx512vbmi2,popcnt"
#define SEQ_SET_FEATURES_avx2 "avx2"
#define SEQ_SET_FEATURES_ssse3 "ssse3"

// SET(name) for each set, best first (on one line: the build reads it).
#define SEQ_VECTOR_SETS(SET) SET(avx512) SET(avx2) SET(ssse3)

// The scalar set's name: the set every CPU runs (kScalar), and the name a
// build capped at no vector set ends in.
#define SEQ_SCALAR_SET "scalar"

// The features of a set, by its name: the string its target region opens
// with (SEQ_TARGET_BEGIN(SEQ_SET_FEATURES(avx2))).
#define SEQ_SET_FEATURES(name) SEQ_SET_FEATURES_##name
