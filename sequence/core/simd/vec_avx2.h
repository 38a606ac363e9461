// The 32-byte vector type of the AVX2 kernels and its operations: what
// x86_kernels.h is written over. pshufb looks up within each 16-byte lane,
// so every 16-entry table is broadcast to both lanes, and the filters pack
// each lane with the 16-byte Pack. No include guard: avx2.cpp includes it
// inside its namespace and its target region (target.h), after the 16-byte
// operations in namespace half (vec_ssse3.h), which it builds on.
// Needs <immintrin.h>, <cstdint>, <cstring> and x86_tables.h included before.

#define SEQ_VEC_MASKED_TAILS 0

using Vec = __m256i;
inline constexpr std::size_t kWidth = 32;
inline constexpr std::uint32_t kAllLanes = 0xFFFFFFFFu;

inline Vec Load(const void* p) noexcept { return _mm256_loadu_si256(static_cast<const __m256i*>(p)); }
inline void Store(void* p, Vec v) noexcept { _mm256_storeu_si256(static_cast<__m256i*>(p), v); }
inline Vec Set1(int b) noexcept { return _mm256_set1_epi8(static_cast<char>(b)); }
inline Vec Zero() noexcept { return _mm256_setzero_si256(); }
inline Vec Table(const x86::Table16& t) noexcept { return _mm256_broadcastsi128_si256(half::Table(t)); }
// The 16 bytes at p as a table in every 16-byte lane.
inline Vec TableAt(const std::uint8_t* p) noexcept { return _mm256_broadcastsi128_si256(half::Load(p)); }
inline Vec LoadLanes(const std::uint8_t* p, std::size_t stride) noexcept {
  return _mm256_inserti128_si256(_mm256_castsi128_si256(half::Load(p)), half::Load(p + stride), 1);
}
inline void StoreLanes(std::uint8_t* p, std::size_t stride, Vec v) noexcept {
  half::Store(p, _mm256_castsi256_si128(v));
  half::Store(p + stride, _mm256_extracti128_si256(v, 1));
}

inline Vec Lookup(Vec table, Vec index) noexcept { return _mm256_shuffle_epi8(table, index); }
// Each lane reversed in itself, then the two lanes swapped.
inline Vec Reversed(Vec v) noexcept {
  const Vec laneMask = _mm256_broadcastsi128_si256(_mm_setr_epi8(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0));
  return _mm256_permute4x64_epi64(_mm256_shuffle_epi8(v, laneMask), 0x4E);
}

inline Vec And(Vec a, Vec b) noexcept { return _mm256_and_si256(a, b); }
inline Vec Or(Vec a, Vec b) noexcept { return _mm256_or_si256(a, b); }
inline Vec Xor(Vec a, Vec b) noexcept { return _mm256_xor_si256(a, b); }
inline Vec Add8(Vec a, Vec b) noexcept { return _mm256_add_epi8(a, b); }
inline Vec Sub8(Vec a, Vec b) noexcept { return _mm256_sub_epi8(a, b); }
inline Vec AddSat8(Vec a, Vec b) noexcept { return _mm256_adds_epu8(a, b); }
inline Vec SubSat8(Vec a, Vec b) noexcept { return _mm256_subs_epu8(a, b); }
inline Vec Min8(Vec a, Vec b) noexcept { return _mm256_min_epu8(a, b); }
inline Vec Eq8(Vec a, Vec b) noexcept { return _mm256_cmpeq_epi8(a, b); }
inline Vec GtSigned8(Vec a, Vec b) noexcept { return _mm256_cmpgt_epi8(a, b); }
inline Vec HighNibbles(Vec v) noexcept { return _mm256_and_si256(_mm256_srli_epi16(v, 4), Set1(0x0F)); }
inline Vec SelectBySign(Vec sel, Vec a, Vec b) noexcept { return _mm256_blendv_epi8(b, a, sel); }
inline Vec Add32(Vec a, Vec b) noexcept { return _mm256_add_epi32(a, b); }
inline Vec ShiftLeft32By4(Vec v) noexcept { return _mm256_slli_epi32(v, 4); }

inline std::uint32_t Mask(Vec v) noexcept { return static_cast<std::uint32_t>(_mm256_movemask_epi8(v)); }
inline bool AllZero(Vec v) noexcept { return _mm256_testz_si256(v, v) != 0; }

inline Vec SumBytesTo64(Vec v) noexcept { return _mm256_sad_epu8(v, Zero()); }
inline Vec Add64(Vec a, Vec b) noexcept { return _mm256_add_epi64(a, b); }
inline std::uint32_t Sum64Low32(Vec v) noexcept {
  return half::Sum64Low32(_mm_add_epi32(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1)));
}

inline std::uint8_t* Pack(Vec v, std::uint32_t keep, std::uint8_t* out) noexcept {
  out = half::Pack(_mm256_castsi256_si128(v), keep & 0xFFFFu, out);
  return half::Pack(_mm256_extracti128_si256(v, 1), keep >> 16, out);
}
