// The 32-byte vector type of the AVX-512 kernels and its operations: what
// x86_kernels.h is written over, in 32-byte registers (AVX-512 VL and BW),
// with byte masks for the first bytes of a vector, so a kernel's last
// partial vector, and a whole input shorter than one, runs in the vectors
// too. A masked load reads no byte outside its mask, and a masked store
// writes none. Reversal is one vpermb (VBMI), and packing kept bytes one
// vpcompressb (VBMI2) into a register, stored whole: the compress straight
// to memory is microcoded on some of these CPUs.
// No include guard: avx512.cpp includes it inside its namespace and its
// target region (target.h).
// Needs <immintrin.h>, <cstdint>, <cstring> and x86_tables.h included before.

#define SEQ_VEC_MASKED_TAILS 1

using Vec = __m256i;
inline constexpr std::size_t kWidth = 32;
inline constexpr std::uint32_t kAllLanes = 0xFFFFFFFFu;

inline Vec Load(const void* p) noexcept { return _mm256_loadu_si256(static_cast<const __m256i*>(p)); }
inline void Store(void* p, Vec v) noexcept { _mm256_storeu_si256(static_cast<__m256i*>(p), v); }
inline Vec Set1(int b) noexcept { return _mm256_set1_epi8(static_cast<char>(b)); }
inline Vec Zero() noexcept { return _mm256_setzero_si256(); }
inline Vec Table(const x86::Table16& t) noexcept {
  return _mm256_broadcastsi128_si256(_mm_loadu_si128(static_cast<const __m128i*>(static_cast<const void*>(&t))));
}
// The 16 bytes at p as a table in every 16-byte lane.
inline Vec TableAt(const std::uint8_t* p) noexcept {
  return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
}
inline Vec LoadLanes(const std::uint8_t* p, std::size_t stride) noexcept {
  return _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + stride)), 1);
}
inline void StoreLanes(std::uint8_t* p, std::size_t stride, Vec v) noexcept {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm256_castsi256_si128(v));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p + stride), _mm256_extracti128_si256(v, 1));
}

// The mask of the first count lanes (count <= kWidth).
inline __mmask32 FirstLanes(std::size_t count) noexcept {
  return count >= 32 ? ~__mmask32{0} : static_cast<__mmask32>((std::uint32_t{1} << count) - 1u);
}
// The first count bytes at p, zeros (or the bytes of fill) after them;
// nothing past them is read.
inline Vec LoadFirst(const void* p, std::size_t count) noexcept {
  return _mm256_maskz_loadu_epi8(FirstLanes(count), p);
}
inline Vec LoadFirst(const void* p, std::size_t count, Vec fill) noexcept {
  return _mm256_mask_loadu_epi8(fill, FirstLanes(count), p);
}
// The first count bytes of v to p; nothing past them is written.
inline void StoreFirst(void* p, std::size_t count, Vec v) noexcept {
  _mm256_mask_storeu_epi8(p, FirstLanes(count), v);
}

inline Vec Lookup(Vec table, Vec index) noexcept { return _mm256_shuffle_epi8(table, index); }
// v[index[k] & 31] in each byte (vpermb). Spelled with an all-lanes mask:
// GCC 12's unmasked form merges into an undefined vector and warns.
inline Vec Permute(Vec index, Vec v) noexcept { return _mm256_maskz_permutexvar_epi8(~__mmask32{0}, index, v); }
inline Vec Reversed(Vec v) noexcept {
  const Vec order = _mm256_set_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                                    23, 24, 25, 26, 27, 28, 29, 30, 31);
  return Permute(order, v);
}
// Bytes count - 1 down to 0 of v in its first count lanes (the rest junk):
// the reversal of the first count bytes.
inline Vec ReversedFirst(Vec v, std::size_t count) noexcept {
  const Vec ramp = _mm256_set_epi8(31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11,
                                   10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
  return Permute(_mm256_sub_epi8(Set1(static_cast<int>(count) - 1), ramp), v);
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
inline Vec SelectBySign(Vec sel, Vec a, Vec b) noexcept { return _mm256_mask_blend_epi8(_mm256_movepi8_mask(sel), b, a); }
inline Vec Add32(Vec a, Vec b) noexcept { return _mm256_add_epi32(a, b); }
inline Vec ShiftLeft32By4(Vec v) noexcept { return _mm256_slli_epi32(v, 4); }

inline std::uint32_t Mask(Vec v) noexcept { return static_cast<std::uint32_t>(_mm256_movepi8_mask(v)); }
inline bool AllZero(Vec v) noexcept { return _mm256_testz_si256(v, v) != 0; }

inline Vec SumBytesTo64(Vec v) noexcept { return _mm256_sad_epu8(v, Zero()); }
inline Vec Add64(Vec a, Vec b) noexcept { return _mm256_add_epi64(a, b); }
inline std::uint32_t Sum64Low32(Vec v) noexcept {
  const __m128i sum = _mm_add_epi32(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
  return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_add_epi32(sum, _mm_unpackhi_epi64(sum, sum))));
}

// The bytes of v whose bit is set in keep, in order, at out; returns the
// place after them. Stores 32 bytes from out; the ones past the kept bytes
// are junk for the next call to overwrite.
inline std::uint8_t* Pack(Vec v, std::uint32_t keep, std::uint8_t* out) noexcept {
  Store(out, _mm256_maskz_compress_epi8(keep, v));
  return out + _mm_popcnt_u32(keep);
}
// The same, writing only the kept bytes.
inline std::uint8_t* PackExact(Vec v, std::uint32_t keep, std::uint8_t* out) noexcept {
  const auto kept = static_cast<std::size_t>(_mm_popcnt_u32(keep));
  StoreFirst(out, kept, _mm256_maskz_compress_epi8(keep, v));
  return out + kept;
}
