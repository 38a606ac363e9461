// The operations the two 32-byte vector types share (vec_avx2.h and
// vec_avx512.h): plain AVX2 instructions, which both target regions allow.
// Each of those headers includes this one and adds its own masks, lookups
// across lanes, selections and packing. No include guard: it is included
// once per target region, inside that set's namespace.
// Needs <immintrin.h>, <cstdint>, <cstring> and x86_tables.h included before.

using Vec = __m256i;
inline constexpr std::size_t kWidth = 32;
inline constexpr std::uint32_t kAllLanes = 0xFFFFFFFFu;

inline Vec Load(const void* p) noexcept { return _mm256_loadu_si256(static_cast<const __m256i*>(p)); }
inline void Store(void* p, Vec v) noexcept { _mm256_storeu_si256(static_cast<__m256i*>(p), v); }
inline Vec Set1(int b) noexcept { return _mm256_set1_epi8(static_cast<char>(b)); }
inline Vec Zero() noexcept { return _mm256_setzero_si256(); }
// The 16 bytes at p as a table in every 16-byte lane.
inline Vec TableAt(const std::uint8_t* p) noexcept {
  return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
}
// (through a plain pointer: std::array's operator[] would not inline here)
inline Vec Table(const x86::Table16& t) noexcept {
  return TableAt(static_cast<const std::uint8_t*>(static_cast<const void*>(&t)));
}
inline Vec LoadLanes(const std::uint8_t* p, std::size_t stride) noexcept {
  return _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + stride)), 1);
}
inline void StoreLanes(std::uint8_t* p, std::size_t stride, Vec v) noexcept {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm256_castsi256_si128(v));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p + stride), _mm256_extracti128_si256(v, 1));
}

inline Vec Lookup(Vec table, Vec index) noexcept { return _mm256_shuffle_epi8(table, index); }

inline Vec And(Vec a, Vec b) noexcept { return _mm256_and_si256(a, b); }
inline Vec Or(Vec a, Vec b) noexcept { return _mm256_or_si256(a, b); }
inline Vec Xor(Vec a, Vec b) noexcept { return _mm256_xor_si256(a, b); }
inline Vec Add8(Vec a, Vec b) noexcept { return _mm256_add_epi8(a, b); }
inline Vec Sub8(Vec a, Vec b) noexcept { return _mm256_sub_epi8(a, b); }
inline Vec AddSat8(Vec a, Vec b) noexcept { return _mm256_adds_epu8(a, b); }
inline Vec SubSat8(Vec a, Vec b) noexcept { return _mm256_subs_epu8(a, b); }
inline Vec SubSatSigned8(Vec a, Vec b) noexcept { return _mm256_subs_epi8(a, b); }
inline Vec Min8(Vec a, Vec b) noexcept { return _mm256_min_epu8(a, b); }
inline Vec Eq8(Vec a, Vec b) noexcept { return _mm256_cmpeq_epi8(a, b); }
inline Vec GtSigned8(Vec a, Vec b) noexcept { return _mm256_cmpgt_epi8(a, b); }
inline Vec HighNibbles(Vec v) noexcept { return _mm256_and_si256(_mm256_srli_epi16(v, 4), Set1(0x0F)); }
// In each 16-byte lane, byte q from byte (q + k) % 16.
template <int k>
inline Vec RotateLanes(Vec v) noexcept {
  return _mm256_alignr_epi8(v, v, k);
}
inline Vec ShiftLeft16(Vec v, int bits) noexcept { return _mm256_slli_epi16(v, bits); }
inline Vec Add32(Vec a, Vec b) noexcept { return _mm256_add_epi32(a, b); }
inline Vec ShiftLeft32By4(Vec v) noexcept { return _mm256_slli_epi32(v, 4); }

inline bool AllZero(Vec v) noexcept { return _mm256_testz_si256(v, v) != 0; }

inline Vec SumBytesTo64(Vec v) noexcept { return _mm256_sad_epu8(v, Zero()); }
inline Vec Add64(Vec a, Vec b) noexcept { return _mm256_add_epi64(a, b); }
inline std::uint32_t Sum64Low32(Vec v) noexcept {
  const __m128i sum = _mm_add_epi32(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
  return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_add_epi32(sum, _mm_unpackhi_epi64(sum, sum))));
}
