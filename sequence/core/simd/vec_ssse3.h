// The 16-byte vector type of the SSSE3 kernels and its operations: what
// x86_kernels.h is written over. No include guard: a kernel file
// includes it inside the namespace of its instruction set and inside its
// target region (target.h), so every function here is compiled for that set
// and inlines into the kernels (the AVX2 file also takes it for 16-byte
// halves).
// Needs <immintrin.h>, <cstdint>, <cstring> and x86_tables.h included before.

#define SEQ_VEC_MASKED_TAILS 0

using Vec = __m128i;
inline constexpr std::size_t kWidth = 16;
inline constexpr std::uint32_t kAllLanes = 0xFFFFu;

inline Vec Load(const void* p) noexcept { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
inline void Store(void* p, Vec v) noexcept { _mm_storeu_si128(static_cast<__m128i*>(p), v); }
inline Vec Set1(int b) noexcept { return _mm_set1_epi8(static_cast<char>(b)); }
inline Vec Zero() noexcept { return _mm_setzero_si128(); }
// A 16-entry table in every 16-byte lane, for Lookup.
// The table's bytes are the std::array itself (its one member): taking its
// address needs no member call inside the target region.
inline Vec Table(const x86::Table16& t) noexcept { return Load(static_cast<const void*>(&t)); }
// The 16 bytes at p as a table in every 16-byte lane.
inline Vec TableAt(const std::uint8_t* p) noexcept { return Load(p); }
// Lane k of the result from p + k * stride (one lane here).
inline Vec LoadLanes(const std::uint8_t* p, std::size_t) noexcept { return Load(p); }
// Lane k of v to p + k * stride.
inline void StoreLanes(std::uint8_t* p, std::size_t, Vec v) noexcept { Store(p, v); }

// table[index] in each byte, within each 16-byte lane; 0 where bit 7 of the
// index is set.
inline Vec Lookup(Vec table, Vec index) noexcept { return _mm_shuffle_epi8(table, index); }
inline Vec Reversed(Vec v) noexcept {
  return _mm_shuffle_epi8(v, _mm_setr_epi8(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0));
}

inline Vec And(Vec a, Vec b) noexcept { return _mm_and_si128(a, b); }
inline Vec Or(Vec a, Vec b) noexcept { return _mm_or_si128(a, b); }
inline Vec Xor(Vec a, Vec b) noexcept { return _mm_xor_si128(a, b); }
inline Vec Add8(Vec a, Vec b) noexcept { return _mm_add_epi8(a, b); }
inline Vec Sub8(Vec a, Vec b) noexcept { return _mm_sub_epi8(a, b); }
inline Vec AddSat8(Vec a, Vec b) noexcept { return _mm_adds_epu8(a, b); }
inline Vec SubSat8(Vec a, Vec b) noexcept { return _mm_subs_epu8(a, b); }
// a - b in each byte as signed numbers, saturated to -128..127.
inline Vec SubSatSigned8(Vec a, Vec b) noexcept { return _mm_subs_epi8(a, b); }
inline Vec Min8(Vec a, Vec b) noexcept { return _mm_min_epu8(a, b); }
inline Vec Eq8(Vec a, Vec b) noexcept { return _mm_cmpeq_epi8(a, b); }
inline Vec GtSigned8(Vec a, Vec b) noexcept { return _mm_cmpgt_epi8(a, b); }
// The high nibble of each byte.
inline Vec HighNibbles(Vec v) noexcept { return _mm_and_si128(_mm_srli_epi16(v, 4), Set1(0x0F)); }
// a where bit 7 of sel is set, b elsewhere.
inline Vec SelectBySign(Vec sel, Vec a, Vec b) noexcept {
  const Vec m = _mm_cmpgt_epi8(Zero(), sel);
  return _mm_or_si128(_mm_and_si128(m, a), _mm_andnot_si128(m, b));
}
// b where mask's bytes are 0xFF, a where they are 0 (three instructions
// here: the one-instruction blend is SSE4.1).
inline constexpr bool kCheapBlend = false;
inline Vec Blend(Vec a, Vec b, Vec mask) noexcept { return _mm_or_si128(_mm_and_si128(mask, b), _mm_andnot_si128(mask, a)); }
// In each 16-byte lane, byte q from byte (q + k) % 16.
template <int k>
inline Vec RotateLanes(Vec v) noexcept {
  return _mm_alignr_epi8(v, v, k);
}
inline Vec ShiftLeft16(Vec v, int bits) noexcept { return _mm_slli_epi16(v, bits); }
inline Vec Add32(Vec a, Vec b) noexcept { return _mm_add_epi32(a, b); }
inline Vec ShiftLeft32By4(Vec v) noexcept { return _mm_slli_epi32(v, 4); }

// Bit k set when bit 7 of byte k is.
inline std::uint32_t Mask(Vec v) noexcept { return static_cast<std::uint32_t>(_mm_movemask_epi8(v)); }
inline bool AllZero(Vec v) noexcept { return Mask(_mm_cmpeq_epi8(v, Zero())) == kAllLanes; }

// Byte counters summed into 64-bit lanes, and the sum of those lanes modulo 2^32.
inline Vec SumBytesTo64(Vec v) noexcept { return _mm_sad_epu8(v, Zero()); }
inline Vec Add64(Vec a, Vec b) noexcept { return _mm_add_epi64(a, b); }
inline std::uint32_t Sum64Low32(Vec v) noexcept {
  return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_add_epi32(v, _mm_unpackhi_epi64(v, v))));
}

// Writes the bytes of v whose bit is set in keep, in order, at out, and
// returns the place after them (the simdprune technique: one pshufb per
// 8-byte group, indices from kPackIndices). Stores 16 bytes from out at
// most; the ones past the kept bytes are junk for the next call to overwrite.
inline std::uint8_t* Pack(Vec v, std::uint32_t keep, std::uint8_t* out) noexcept {
  const unsigned lo = keep & 0xFFu, hi = (keep >> 8) & 0xFFu;
  const Vec indices = _mm_castpd_si128(
      _mm_loadh_pd(_mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(x86::kPackIndexBytes + 8 * lo))),
                   reinterpret_cast<const double*>(x86::kPackIndexHighBytes + 8 * hi)));
  const Vec packed = _mm_shuffle_epi8(v, indices);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), packed);
  out += x86::kPopCountBytes[lo];
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_unpackhi_epi64(packed, packed));
  return out + x86::kPopCountBytes[hi];
}
