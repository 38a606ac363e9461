// The vector kernels, written once over a vector type Vec of kWidth bytes
// and its operations (vec_ssse3.h for 16 bytes; vec_avx2.h, and
// vec_avx512.h with masked tails, for 32). Equivalent to the scalar loops:
//   complement:        for (k < n) dst[k] = ComplementCode(src[k]);
//   reverse:           for (k < n) dst[k] = src[n - 1 - k];
//   reverseComplement: for (k < n) dst[k] = ComplementCode(src[n - 1 - k]);
//   numsToChars:       for (i < n) dst[i] = kCodeToLetter[src[i] & 15]; bad |= src[i] - 1 >= 15 (as a byte)
//   dnaFilter:         for (i < n) if (kByteToCode[src[i]] != 0) dst[w++] = src[i];
//   letterFilter:      for (i < n) if (kLetterOut[src[i]] != 0) dst[w++] = kLetterOut[src[i]];
//   countBases:        for (i < n) ++count[kCountSlot[src[i]]];
//   charsToNums:       for (i < n) { if (kByteToCode[src[i]] == 0) return i; dst[i] = kByteToCode[src[i]]; }
//   codonNumbers:      for (k + 2 < n) dst[k] = CodonNumber(src[k], src[k + 1], src[k + 2]);
//   codonNames:        for (c < codons) copy 3 bytes of names[NibbleIndex(src[3c], src[3c + 1], src[3c + 2])] to dst + 3c
//   lettersToNumbers:  codonNumbers of the charsToNums codes; false if any letter is rejected
//   lettersToNames:    codonNames of the charsToNums codes; false if any letter is rejected
// (the letter kernels check and convert letters as they load them where
// that pays, and elsewhere convert a piece at a time into codes on the
// stack for the codes' kernel: see each)
// No include guard: each instruction set's file includes it inside its own
// namespace and its target region (target.h), after defining Vec, the
// operations, kSetName and Supported, SEQ_KERNEL_SET, the set's name as a
// string literal for the completeness check's message, and (without masked
// tails) kShorter, the kernels for inputs shorter than one vector.
//
// A vector type with masked loads and stores (SEQ_VEC_MASKED_TAILS, set by
// its header) runs the last partial vector, and every input shorter than
// one vector, in the vectors: LoadFirst reads only the bytes inside the
// input and StoreFirst writes only the bytes the kernel may write. Such a
// set takes from here only the kernels that map or count bytes, and brings
// its own letter and codon kernels.
// Without masks, an input shorter than a kernel's first vector or block
// goes to kShorter (Shorter()). The kernels that map each byte on their
// own, and the codon kernels, then store whole vectors or blocks, the last
// one overlapping the one before it; the filters and countBases leave the
// bytes after their last whole vector to Shorter(), as charsToNums does
// from a vector holding a rejected byte, and names by words (NamesByWords)
// leave their last codons to kScalar. Reversal reads block k from
// src + n - k - kWidth. No kernel loads a whole vector that reaches past
// the input.

// A function's address hidden from the optimiser: a call through it is a
// call through a pointer, which is never inlined, so each kernel's loop is
// compiled on its own, as with the calls of kScalar's kernels.
template <class Fn>
inline Fn Opaque(Fn fn) noexcept {
  __asm__("" : "+r"(fn));
  return fn;
}
// A loaded vector held in a register: with eight vector registers GCC may
// otherwise read it from memory again at each use, which the generated-code
// check of the codon kernels (tests/dll/check_kernel_loads.py) refuses.
template <class V>
inline V Held(V v) noexcept {
  __asm__("" : "+x"(v));
  return v;
}
#if !SEQ_VEC_MASKED_TAILS
// kShorter, its kernels called through their pointers (Opaque).
inline const Kernels& Shorter() noexcept { return *Opaque(&kShorter); }
#endif

inline Vec ComplementOf(Vec v, Vec table) noexcept { return Lookup(table, And(v, Set1(0x0F))); }

void Complement(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  const Vec table = Table(x86::kComplement);
  if (n < kWidth) {
#if SEQ_VEC_MASKED_TAILS
    return StoreFirst(dst, n, ComplementOf(LoadFirst(src, n), table));
#else
    return Shorter().complement(src, n, dst);
#endif
  }
  for (std::size_t k = 0; k + kWidth <= n; k += kWidth) Store(dst + k, ComplementOf(Load(src + k), table));
  Store(dst + n - kWidth, ComplementOf(Load(src + n - kWidth), table));
}

void Reverse(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  if (n < kWidth) {
#if SEQ_VEC_MASKED_TAILS
    return StoreFirst(dst, n, ReversedFirst(LoadFirst(src, n), n));
#else
    return Shorter().reverse(src, n, dst);
#endif
  }
  for (std::size_t k = 0; k + kWidth <= n; k += kWidth) Store(dst + k, Reversed(Load(src + n - k - kWidth)));
  Store(dst + n - kWidth, Reversed(Load(src)));
}

void ReverseComplement(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  const Vec table = Table(x86::kComplement);
  if (n < kWidth) {
#if SEQ_VEC_MASKED_TAILS
    return StoreFirst(dst, n, ComplementOf(ReversedFirst(LoadFirst(src, n), n), table));
#else
    return Shorter().reverseComplement(src, n, dst);
#endif
  }
  for (std::size_t k = 0; k + kWidth <= n; k += kWidth)
    Store(dst + k, ComplementOf(Reversed(Load(src + n - k - kWidth)), table));
  Store(dst + n - kWidth, ComplementOf(Reversed(Load(src)), table));
}

// The letters of a vector of codes. A code below 16 saturates to the index
// 0x70 + code of its letter, and every other byte reaches bit 7 and reads 0;
// so a byte is bad (0, or 16 and up) exactly where its letter is below 'A'
// ('?' or 0), and least, the running minimum of the letters, tells.
inline Vec LetterOf(Vec v, Vec letters) noexcept { return Lookup(letters, AddSat8(v, Set1(0x70))); }
inline Vec LettersOf(Vec v, Vec letters, Vec& least) noexcept {
  const Vec letter = LetterOf(v, letters);
  least = Min8(least, letter);
  return letter;
}

bool NumsToChars(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  static_assert(x86::kLetterOfCode[0] < 'A', "code 0's letter reads as bad");
  const Vec letters = Table(x86::kLetterOfCode);
  // Two minimums, one for each vector of a pair: a vector's minimum waits
  // on the one before it, and a single chain of them measured slower than
  // the lookups themselves.
  Vec least = Set1('A'), least2 = Set1('A');
  if (n < kWidth) {
#if SEQ_VEC_MASKED_TAILS
    // The lanes past n read as code 1, which is never bad.
    StoreFirst(dst, n, LettersOf(LoadFirst(src, n, Set1(1)), letters, least));
    return AllZero(SubSat8(Set1('A'), least));
#else
    return Shorter().numsToChars(src, n, dst);
#endif
  }
  std::size_t k = 0;
  // With 32 bytes, four vectors a step, each minimum taking two of them:
  // 11 to 29% faster; with 16, whose SSE forms copy more registers, it
  // measured 40% slower.
  if constexpr (kWidth == 32) {
    for (; k + 4 * kWidth <= n; k += 4 * kWidth) {
      const Vec a = LetterOf(Load(src + k), letters);
      const Vec b = LetterOf(Load(src + k + kWidth), letters);
      const Vec c = LetterOf(Load(src + k + 2 * kWidth), letters);
      const Vec d = LetterOf(Load(src + k + 3 * kWidth), letters);
      Store(dst + k, a);
      Store(dst + k + kWidth, b);
      Store(dst + k + 2 * kWidth, c);
      Store(dst + k + 3 * kWidth, d);
      least = Min8(least, Min8(a, b));
      least2 = Min8(least2, Min8(c, d));
    }
  }
  for (; k + 2 * kWidth <= n; k += 2 * kWidth) {
    Store(dst + k, LettersOf(Load(src + k), letters, least));
    Store(dst + k + kWidth, LettersOf(Load(src + k + kWidth), letters, least2));
  }
  if (k + kWidth <= n) Store(dst + k, LettersOf(Load(src + k), letters, least));
  Store(dst + n - kWidth, LettersOf(Load(src + n - kWidth), letters, least2));
  return AllZero(SubSat8(Set1('A'), Min8(least, least2)));
}

// Per-lane byte counters of A, C, G and T with U: a compare gives -1,
// subtracting it adds 1. Clearing bit 5 folds lower case onto upper;
// setting bit 0 then folds T onto U.
struct LaneCounts {
  Vec a, c, g, t;
};
inline void CountLanes(Vec bytes, LaneCounts& n) noexcept {
  const Vec upper = And(bytes, Set1(0xDF));
  n.a = Sub8(n.a, Eq8(upper, Set1('A')));
  n.c = Sub8(n.c, Eq8(upper, Set1('C')));
  n.g = Sub8(n.g, Eq8(upper, Set1('G')));
  n.t = Sub8(n.t, Eq8(Or(upper, Set1(1)), Set1('U')));
}
// The lanes' counts added to 64-bit totals.
inline void AddLanes(const LaneCounts& n, LaneCounts& total) noexcept {
  total.a = Add64(total.a, SumBytesTo64(n.a));
  total.c = Add64(total.c, SumBytesTo64(n.c));
  total.g = Add64(total.g, SumBytesTo64(n.g));
  total.t = Add64(total.t, SumBytesTo64(n.t));
}

BaseCounts CountBases(const std::uint8_t* src, std::size_t n) noexcept {
  // The lanes' counters are summed into the totals before any of them can
  // reach 256. The loop runs on two pointers only: the 32-bit build has six
  // general registers free, and a counter kept in memory would cost a store
  // and a reload on every vector.
  LaneCounts total{Zero(), Zero(), Zero(), Zero()};
  const std::uint8_t* p = src;
  for (std::size_t vectors = n / kWidth; vectors > 0;) {
    const std::size_t run = vectors < 255 ? vectors : 255;
    vectors -= run;
    LaneCounts lanes{Zero(), Zero(), Zero(), Zero()};
    for (const std::uint8_t* const end = p + run * kWidth; p != end; p += kWidth) CountLanes(Load(p), lanes);
    AddLanes(lanes, total);
  }
  const std::size_t i = static_cast<std::size_t>(p - src);
  // The tail's counts, then "other" is whatever the four did not count.
#if SEQ_VEC_MASKED_TAILS
  // The lanes past n read as 0, which no counter but "other" takes.
  if (i < n) {
    LaneCounts lanes{Zero(), Zero(), Zero(), Zero()};
    CountLanes(LoadFirst(p, n - i), lanes);
    AddLanes(lanes, total);
  }
  const BaseCounts tail{};
#else
  const BaseCounts tail = Shorter().countBases(src + i, n - i);
#endif
  const std::uint32_t a = Sum64Low32(total.a) + static_cast<std::uint32_t>(tail.a);
  const std::uint32_t c = Sum64Low32(total.c) + static_cast<std::uint32_t>(tail.c);
  const std::uint32_t g = Sum64Low32(total.g) + static_cast<std::uint32_t>(tail.g);
  const std::uint32_t t = Sum64Low32(total.t) + static_cast<std::uint32_t>(tail.t);
  const std::uint32_t other = static_cast<std::uint32_t>(n) - a - c - g - t;
  return BaseCounts{static_cast<std::int32_t>(a), static_cast<std::int32_t>(c), static_cast<std::int32_t>(g),
                    static_cast<std::int32_t>(t), static_cast<std::int32_t>(other)};
}

// The kernels a set with masked tails replaces with its own, which load
// and convert letters 64 bytes at a time (avx512_letters.h, avx512_names.h).
#if !SEQ_VEC_MASKED_TAILS

// 0xFF in each byte the letter rule accepts: its column's two lookups at
// the byte itself (x86::kAcceptFree, kAcceptIs), or the gap.
inline Vec Accepted(Vec v, Vec freeBits, Vec is, Vec gap) noexcept {
  return Or(Eq8(Or(v, Lookup(freeBits, v)), Lookup(is, v)), Eq8(v, gap));
}

// The 16-byte tables of DnaFilter in memory, read through a pointer the
// optimiser cannot see through (DnaFilterTables), at each use: in the SSE
// forms a shuffle overwrites its table, and a copy of a held table before
// each measured slower than reading it again (loads have ports of their own).
struct alignas(16) DnaFilterBytes {
  x86::Table16 freeBits, is, gap;
};
alignas(16) inline constexpr DnaFilterBytes kDnaFilterBytes = {x86::kAcceptFree, x86::kAcceptIs, [] {
  x86::Table16 t{};
  for (auto& b : t) b = static_cast<std::uint8_t>(kGap);
  return t;
}()};
inline const DnaFilterBytes* DnaFilterTables() noexcept {
  const DnaFilterBytes* k = &kDnaFilterBytes;
  __asm__("" : "+r"(k));
  return k;
}

// The filters' store: a vector whose every byte is kept is stored whole,
// else packed. With 16 bytes as with 32 the whole store measured faster than
// packing on ACGT, lower case, IUPAC-rich, N-rich and 60-column FASTA text in
// both builds, and no slower on GenBank-style text, where a whole vector of
// bases never occurs.
inline std::uint8_t* KeepBytes(Vec v, std::uint32_t keep, std::uint8_t* out) noexcept {
  if (keep == kAllLanes) {
    Store(out, v);
    return out + kWidth;
  }
  return Pack(v, keep, out);
}

std::size_t DnaFilter(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  const DnaFilterBytes* k = DnaFilterTables();
  std::uint8_t* out = dst;
  std::size_t i = 0;
  if constexpr (kWidth == 16) {
    for (; i + kWidth <= n; i += kWidth) {
      const Vec v = Load(src + i);
      out = KeepBytes(v, Mask(Accepted(v, Table(k->freeBits), Table(k->is), Table(k->gap))), out);
    }
  } else {
    const Vec freeBits = Table(x86::kAcceptFree), is = Table(x86::kAcceptIs), gap = Set1(kGap);
    for (; i + kWidth <= n; i += kWidth) {
      const Vec v = Load(src + i);
      out = KeepBytes(v, Mask(Accepted(v, freeBits, is, gap)), out);
    }
  }
  const auto written = static_cast<std::size_t>(out - dst);
  return written + Shorter().dnaFilter(src + i, n - i, out);
}

// The bytes LetterFilter writes for a vector, and in *keep the lanes it keeps.
// Setting bit 5 lower-cases every letter; the byte is a letter when the
// result lies in 'a'..'z', tested as a signed compare after moving 'a' to
// -128.
inline Vec LetterBytes(Vec v, std::uint32_t* keep) noexcept {
  const Vec lower = Or(v, Set1(0x20));
  const Vec letter = GtSigned8(Set1(-128 + 26), Add8(lower, Set1(0x80 - 'a')));
  const Vec gap = Eq8(v, Set1(kGap));
  *keep = Mask(Or(letter, gap));
  return Or(And(letter, lower), And(gap, Set1('x')));
}

std::size_t LetterFilter(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  std::uint8_t* out = dst;
  std::size_t i = 0;
  for (; i + kWidth <= n; i += kWidth) {
    std::uint32_t keep = 0;
    const Vec bytes = LetterBytes(Load(src + i), &keep);
    out = KeepBytes(bytes, keep, out);
  }
  const auto written = static_cast<std::size_t>(out - dst);
  return written + Shorter().letterFilter(src + i, n - i, out);
}

// The letter rule on a vector: the base codes, 0 where a byte is rejected.
// Clearing bit 5 folds lower case onto upper case, rows 4 and 5 (the high
// nibble). Subtracting 0x40 with signed saturation then leaves bit 7 clear
// exactly for those two rows, and their low nibble as it is: an index into
// row 4's codes, where every other byte reads 0; subtracting 0x50 alike
// gives an index for row 5 alone, into the XOR of both rows' codes
// (kCodeOfRow4Step), so the XOR of the two lookups is each row's code.
// The gap reads 0 there, and N's code is put in its place. (Cheaper in
// shuffles than blending the two rows' lookups by bit 4: a blend, a shift
// and a saturating subtraction each take a shuffle's ports.)
inline Vec LetterCodes(Vec v, Vec row4, Vec rowStep) noexcept {
  const Vec upper = And(v, Set1(0xDF));
  const Vec codes =
      Xor(Lookup(row4, SubSatSigned8(upper, Set1(0x40))), Lookup(rowStep, SubSatSigned8(upper, Set1(0x50))));
  return Or(codes, And(Eq8(v, Set1(kGap)), Set1(LetterToCode('N'))));
}

std::size_t CharsToNums(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  const Vec row4 = Table(x86::kCodeOfRow4), rowStep = Table(x86::kCodeOfRow4Step);
  std::size_t i = 0;
  // Two vectors a step, checked together by their minimum (11% faster with
  // 16 bytes, the same with 32); a pair with a rejected byte goes on one
  // vector at a time below.
  for (; i + 2 * kWidth <= n; i += 2 * kWidth) {
    const Vec first = LetterCodes(Held(Load(src + i)), row4, rowStep);
    const Vec second = LetterCodes(Held(Load(src + i + kWidth)), row4, rowStep);
    if (Mask(Eq8(Min8(first, second), Zero())) != 0) break;
    Store(dst + i, first);
    Store(dst + i + kWidth, second);
  }
  for (; i + kWidth <= n; i += kWidth) {
    const Vec codes = LetterCodes(Held(Load(src + i)), row4, rowStep);
    // A block with a rejected byte is left to the shorter kernels, which
    // write the codes before that byte and stop there.
    if (Mask(Eq8(codes, Zero())) != 0) return i + Shorter().charsToNums(src + i, n - i, dst + i);
    Store(dst + i, codes);
  }
  // The last bytes as the last whole vector, whose first bytes are already
  // converted alike, when none of them is rejected.
  if (i < n && n >= kWidth) {
    const Vec codes = LetterCodes(Load(src + n - kWidth), row4, rowStep);
    if (Mask(Eq8(codes, Zero())) == 0) {
      Store(dst + n - kWidth, codes);
      return n;
    }
  }
  return i + Shorter().charsToNums(src + i, n - i, dst + i);
}

// The marker where number holds kNoDigitFlag (every bit), else number: with
// a blend of one instruction, by the flag's sign; otherwise by the unsigned
// minimum (a marker is at most the flag, a number below 64), one
// instruction against the four of a select. (The minimum is no cheaper
// where the blend is one instruction: the loops measured a third slower
// with it on AVX2.)
inline Vec MarkedWhereFlagged(Vec number, Vec marker) noexcept {
  if constexpr (kCheapBlend) return SelectBySign(number, marker, number);
  return Min8(number, marker);
}

// The codon numbers of the triplets (x[k], y[k], z[k]); bytes of 16 and up
// read entry 0 through the minimum with 16, which codes of the letter rule
// (kCodes, all below 16) need not take.
// (Named functions, not lambdas: a lambda's body is not compiled for the
// target region's instruction set.)
template <bool kCodes>
inline Vec DigitIndex(Vec v) noexcept {
  if constexpr (kCodes) return v;
  return Min8(v, Set1(16));
}
template <bool kCodes = false>
inline Vec CodonNumbersOf(Vec x, Vec y, Vec z, Vec times1, Vec times4, Vec times16) noexcept {
  const Vec number = Or(Or(Lookup(times1, DigitIndex<kCodes>(x)), Lookup(times4, DigitIndex<kCodes>(y))),
                        Lookup(times16, DigitIndex<kCodes>(z)));
  return MarkedWhereFlagged(number, Or(x, Set1(kCodonMarker)));
}

// The codon numbers of the positions at .. at + kWidth - 1, from the
// kWidth + 2 bytes at src + at. With 32-byte vectors, its three tables, the
// sixteen and the marker stay in registers, and GCC reads the first bytes
// twice, as operands of the two instructions that take them: a second load
// of a line just read costs less than a table spilled (held in a register,
// they measured 10 to 18% slower). With 16-byte vectors GCC reloads a
// table either way, so the first bytes are held.
template <bool kCodes>
inline Vec CodonNumbersAt(const std::uint8_t* p, Vec times1, Vec times4, Vec times16) noexcept {
  const Vec x = kWidth == 16 ? Held(Load(p)) : Load(p);
  return CodonNumbersOf<kCodes>(x, Load(p + 1), Load(p + 2), times1, times4, times16);
}

// codonNumbers, and with kCodes its loop for codes of the letter rule.
template <bool kCodes>
void CodonNumbers(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  const Vec times1 = Table(x86::kDigitTimes1), times4 = Table(x86::kDigitTimes4), times16 = Table(x86::kDigitTimes16);
  // Positions 0 .. n - 3; a block of them reads kWidth + 2 bytes.
  if (n < kWidth + 2) return Shorter().codonNumbers(src, n, dst);
  std::size_t k = 0;
  for (; k + 2 * kWidth + 2 <= n; k += 2 * kWidth) {
    Store(dst + k, CodonNumbersAt<kCodes>(src + k, times1, times4, times16));
    Store(dst + k + kWidth, CodonNumbersAt<kCodes>(src + k + kWidth, times1, times4, times16));
  }
  if (k + kWidth + 2 <= n) Store(dst + k, CodonNumbersAt<kCodes>(src + k, times1, times4, times16));
  const std::size_t last = n - 2 - kWidth;
  Store(dst + last, CodonNumbersAt<kCodes>(src + last, times1, times4, times16));
}
// (A plain function for the table: GCC's sanitizing builds do not take a
// template's address as a constant.)
void CodonNumbers(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept { CodonNumbers<false>(src, n, dst); }

// Codon names by the name tables' classes (NameSet), 16 codons per 16-byte
// lane: the 48 bytes of a lane's codons, as three vectors, are split into
// their first, second and third bases; each base becomes its class at its
// place (one lookup of its nibble, or for letters two lookups of the
// letter's row, which apply the letter rule too); the classes at places 1
// and 2 give the pair number and that with the class at place 0 the name
// number, and the name number its three characters, each a lookup of a
// table of up to 128 entries read in 16-entry pieces (Stepped);
// the characters are woven back into 48 bytes. Every codon can go this
// way, of single bases or not, so a block with ambiguity codes, zero codes
// or runs of N takes the same lookups as any other, never a codon at a
// time; a block of single bases only, as in ACGT text, takes a shorter way
// of its own (NameBlock). The last codons are named as the last whole
// block, which names the codons it shares with the block before it again,
// alike.
//
// The split and the weave move bytes across the three vectors, each base
// and each output vector two blends of the three, with four rotations
// within the lanes in all (below): a set with a blend of one instruction
// (kCheapBlend) runs these loops. Without one (SSSE3, and AVX2's 16-byte
// kernels for short inputs) each codon's name moves as one 4-byte word
// (NamesByWords), which measured faster there than any of the vector
// loops, on ACGT and on IUPAC-rich codes alike.
using LaneTable = std::array<std::uint8_t, kWidth>;
constexpr LaneTable InEveryLane(const x86::Table16& t) noexcept {
  LaneTable wide{};
  for (std::size_t i = 0; i < kWidth; ++i) wide[i] = t[i % 16];
  return wide;
}
inline Vec Load(const LaneTable& t) noexcept { return Load(static_cast<const void*>(&t)); }

// With blends: byte 3i + r lies at place (3i + r) % 16 of its vector, and
// those places are distinct for the 16 codons of a lane (3 is prime to 16),
// so two blends of the three vectors put every byte of base r at that
// place (kSplitFrom[r][v]: 0xFF at the places of base r's bytes in vector
// v + 1). The codons are then held in the order of their first bytes'
// places, codon i at (3i) % 16: base r's vector rotated by r bytes. The
// lookups go byte by byte, so that order stays to the characters, and the
// way back is the same: character j rotated back by j bytes lies at the
// place of its byte, and output vector m takes place q from character
// (m + q) % 3 (as 16 m is m modulo 3), by two blends (kWeavePick[m][k - 1],
// 0xFF where (m + q) % 3 == k). Four rotations and twelve blends in all,
// where putting each base and character in codon order would shuffle
// twelve times more.
constexpr LaneTable SplitFrom(std::size_t role, std::size_t part) noexcept {
  x86::Table16 t{};
  for (std::size_t i = 0; i < 16; ++i)
    if ((3 * i + role) / 16 == part) t[(3 * i + role) % 16] = 0xFF;
  return InEveryLane(t);
}
constexpr LaneTable WeavePick(std::size_t part, std::size_t k) noexcept {
  x86::Table16 t{};
  for (std::size_t q = 0; q < 16; ++q) t[q] = (part + q) % 3 == k ? 0xFF : 0;
  return InEveryLane(t);
}
alignas(32) inline constexpr LaneTable kSplitFrom[3][2] = {{SplitFrom(0, 1), SplitFrom(0, 2)},
                                                           {SplitFrom(1, 1), SplitFrom(1, 2)},
                                                           {SplitFrom(2, 1), SplitFrom(2, 2)}};
alignas(32) inline constexpr LaneTable kWeavePick[3][2] = {{WeavePick(0, 1), WeavePick(0, 2)},
                                                           {WeavePick(1, 1), WeavePick(1, 2)},
                                                           {WeavePick(2, 1), WeavePick(2, 2)}};
// The digit places of the codon numbers' tables (x86_tables.h), weighted for
// the order of the single bases' names: the first base times 16, the third
// times 1.
alignas(32) inline constexpr LaneTable kDigitPlace[3] = {InEveryLane(x86::kDigitTimes16), InEveryLane(x86::kDigitTimes4),
                                                         InEveryLane(x86::kDigitTimes1)};
// Base `role` of the codons of the three vectors in, codon i at (3i) % 16.
template <int kRole>
inline Vec BaseOfCodons(const Vec (&in)[3]) noexcept {
  const Vec mixed = Blend(Blend(in[0], in[1], Load(kSplitFrom[kRole][0])), in[2], Load(kSplitFrom[kRole][1]));
  if constexpr (kRole == 0) return mixed;
  return RotateLanes<kRole>(mixed);
}
// The three output vectors of the characters of the codons at out.
inline void StoreNames(const Vec (&chars)[3], std::uint8_t* out) noexcept {
  const Vec at[3] = {chars[0], RotateLanes<15>(chars[1]), RotateLanes<14>(chars[2])};
  for (std::size_t m = 0; m < 3; ++m)
    StoreLanes(out + 16 * m, 48, Blend(Blend(at[0], at[1], Load(kWeavePick[m][0])), at[2], Load(kWeavePick[m][1])));
}

// The byte constants of the name loops, in memory and read through a
// pointer the optimiser cannot see through: GCC 12 otherwise builds a
// vector of one byte from a general register (mov, vmovd, vpbroadcastb)
// inside the loop and keeps it on the stack, where in the 32-bit build's
// eight vector registers a load from memory costs less. offset[t] is
// 16 (7 - t) (Stepped).
struct alignas(32) NameBytes32 {
  LaneTable offset[8];
  LaneTable low, fold, row4, saturate, sixteen, gap, high;
};
constexpr LaneTable Splat(unsigned b) noexcept {
  LaneTable t{};
  for (auto& x : t) x = static_cast<std::uint8_t>(b);
  return t;
}
alignas(32) inline constexpr NameBytes32 kNameBytes32 = [] {
  NameBytes32 k{};
  for (unsigned t = 0; t < 8; ++t) k.offset[t] = Splat(16 * (7 - t));
  k.low = Splat(0x0F);
  k.fold = Splat(0xDF);
  k.row4 = Splat(0x40);
  k.saturate = Splat(0x70);
  k.sixteen = Splat(16);
  k.gap = Splat(kGap);
  k.high = Splat(0x80);
  return k;
}();
inline const NameBytes32* NameConstants() noexcept {
  const NameBytes32* k = &kNameBytes32;
  __asm__("" : "+r"(k));
  return k;
}

// The letters of the single bases, for the names' loops and the codon
// numbers' (LettersToNumbers).
inline constexpr x86::Table16 kSingleLetter = [] {
  x86::Table16 t{};
  for (unsigned lo = 0; lo < 16; ++lo) {
    t[lo] = 0x80;  // no byte below 0x80 has it with bit 5 cleared
    for (unsigned row = 0x40; row <= 0x50; row += 0x10)
      if (kBaseDigit[kByteToCode[row + lo]] != kNoDigit) t[lo] = static_cast<std::uint8_t>(row + lo);
  }
  return t;
}();
// The digit of each single base's letter by its low nibble, times 1, 4, 16.
constexpr x86::Table16 LetterDigitTimes(unsigned weight) noexcept {
  x86::Table16 t{};
  for (unsigned lo = 0; lo < 16; ++lo)
    if (kSingleLetter[lo] != 0x80) t[lo] = static_cast<std::uint8_t>(weight * kBaseDigit[kByteToCode[kSingleLetter[lo]]]);
  return t;
}
// 1 for each byte whose letter is a single base, for the letters looked at
// one by one.
alignas(64) inline constexpr std::array<std::uint8_t, 256> kSingleLetterTable = [] {
  std::array<std::uint8_t, 256> t{};
  for (unsigned b = 0; b < 256; ++b) t[b] = kBaseDigit[kByteToCode[b]] != kNoDigit ? 1 : 0;
  return t;
}();
inline constexpr const std::uint8_t* kIsSingleLetter = &kSingleLetterTable[0];
// The vector test (a byte below 0x80 whose upper case is its nibble's
// entry; a byte from 0x80 up reads 0, which its upper case never is) tells
// exactly these bytes.
static_assert([] {
  for (unsigned b = 0; b < 256; ++b) {
    const unsigned entry = b < 0x80 ? kSingleLetter[b & 15u] : 0;
    if ((entry == (b & 0xDFu)) != (kSingleLetterTable[b] != 0)) return false;
  }
  return true;
}(), "the single bases' letters are told by their low nibble and their upper case");
// The tables of the single bases' numbers in every lane (Load reads them
// whole: a broadcast of 16 bytes costs a shuffle where GCC places it in
// the loop).
struct alignas(32) SingleTables {
  LaneTable letter, digit[3], fold;
};
alignas(32) inline constexpr SingleTables kSingleTables = {
    InEveryLane(kSingleLetter),
    {InEveryLane(LetterDigitTimes(1)), InEveryLane(LetterDigitTimes(4)), InEveryLane(LetterDigitTimes(16))},
    Splat(0xDF)};

inline Vec SingleLetters(Vec v) noexcept {
  return Eq8(And(v, Load(kSingleTables.fold)), Lookup(Load(kSingleTables.letter), v));
}
// Entry key of a table of up to 128 entries, for keys below its size or
// with bit 7 set (which read anything), in one of two forms. As a tree
// (kTree, for a blend of one instruction), the table's 16-entry pieces
// (from `pieces`) are each looked up at the key's low nibble, and bits 4,
// 5 and 6 of the key pick among them, a tree of blends. Otherwise the table is held as steps
// (NameSet::pairStep): step t is read at key + 16 (7 - t), a valid index
// (bit 7 clear) exactly where the key's high nibble h is at most t, and the
// XOR of steps h .. kSteps - 1 is the entry; each index is the key plus a
// constant from memory, so only the key and the entry stay in registers.
template <unsigned kSteps, bool kTree>
inline Vec Stepped(const std::uint8_t (*steps)[16], const std::uint8_t* pieces, Vec key,
                   const NameBytes32* k) noexcept {
  static_assert(kSteps >= 1 && kSteps <= 8);
  if constexpr (kTree) {
    (void)steps;
    (void)k;
    Vec level[kSteps];
    for (unsigned t = 0; t < kSteps; ++t) level[t] = Lookup(TableAt(pieces + 16 * t), key);
    unsigned count = kSteps;
    for (int bit = 4; count > 1; ++bit) {
      const Vec select = ShiftLeft16(key, 7 - bit);
      for (unsigned i = 0; 2 * i < count; ++i)
        level[i] = 2 * i + 1 < count ? Blend(level[2 * i], level[2 * i + 1], select) : level[2 * i];
      count = (count + 1) / 2;
    }
    return level[0];
  } else {
    (void)pieces;
    Vec entry = Lookup(TableAt(steps[kSteps - 1]), Add8(key, Load(k->offset[kSteps - 1])));
    for (unsigned t = kSteps - 1; t-- > 0;)
      entry = Xor(entry, Lookup(TableAt(steps[t]), Add8(key, Load(k->offset[t]))));
    return entry;
  }
}

// The steps a kernel reads of the three lookups (pair, name, characters):
// the fewest that hold the translation's two tables, and then every table.
struct NameSteps {
  unsigned pair, name, chars;
};
inline constexpr NameSteps kNameShapes[] = {{3, 8, 2}, {6, 4, 1}, {8, 8, kCharSteps}};

// The names of the kBlock codons at p (codes, or `letters` letters) at out;
// the lanes where the letter rule rejects a letter get bit 7 in `rejected`.
// A rejected letter's classes have bit 7 set, and so the keys made of
// them, which then read any entry: it only gives some name.
// A block of single bases only, as in ACGT text, goes by the codons'
// numbers 16 d0 + 4 d1 + d2 (kSingle: when the set's single names fit
// kSingleNames): their name numbers, a 64-entry lookup, and each
// character of those, a lookup of kSingleNames: fewer than the classes'.
// (Always inlined: GCC otherwise makes it a call per block, which the
// no-direct-call check refuses and which spills every vector register.)
template <bool letters, NameSteps kShape, bool kSingle>
[[gnu::always_inline]] inline void NameBlock(const std::uint8_t* p, const NameSet* set, const NameBytes32* k, char* out,
                      Vec& rejected) noexcept {
  Vec in[3] = {Held(LoadLanes(p, 48)), Held(LoadLanes(p + 16, 48)), Held(LoadLanes(p + 32, 48))};
  if constexpr (!letters)
    for (Vec& v : in) v = And(v, Load(k->low));
  const Vec bases[3] = {BaseOfCodons<0>(in), BaseOfCodons<1>(in), BaseOfCodons<2>(in)};
  std::uint8_t* bytes = reinterpret_cast<std::uint8_t*>(out);
  if constexpr (kSingle) {
    // (the letters' digits come from their low nibbles, which the
    // lookup reads of a byte under 0x80; the check covers the others)
    // (first base times 16: the letters' digit tables from the last)
    const Vec number = Or(Or(Lookup(Load(letters ? kSingleTables.digit[2] : kDigitPlace[0]), bases[0]),
                             Lookup(Load(letters ? kSingleTables.digit[1] : kDigitPlace[1]), bases[1])),
                          Lookup(Load(letters ? kSingleTables.digit[0] : kDigitPlace[2]), bases[2]));
    bool single;
    if constexpr (letters) {
      single = Mask(And(And(SingleLetters(in[0]), SingleLetters(in[1])), SingleLetters(in[2]))) == kAllLanes;
    } else {
      single = Mask(number) == 0;
    }
    if (single) {
      const Vec name = Stepped<4, true>(nullptr, set->singleName, number, k);
      const Vec chars[3] = {Stepped<2, true>(nullptr, set->singleChar[0], name, k),
                            Stepped<2, true>(nullptr, set->singleChar[1], name, k),
                            Stepped<2, true>(nullptr, set->singleChar[2], name, k)};
      return StoreNames(chars, bytes);
    }
  }
  Vec cls[3];
  for (std::size_t r = 0; r < 3; ++r) {
    const Vec base = bases[r];
    if constexpr (letters) {
      const Vec row4Index = AddSat8(Xor(And(base, Load(k->fold)), Load(k->row4)), Load(k->saturate));
      const Vec row5Index = Sub8(row4Index, Load(k->sixteen));
      const Vec rows = Xor(Lookup(TableAt(set->letterRowStep[r]), row4Index), Lookup(TableAt(set->letterRow5[r]), row5Index));
      cls[r] = Xor(rows, Blend(Load(k->high), TableAt(set->gapClass[r]), Eq8(base, Load(k->gap))));
    } else {
      cls[r] = Lookup(TableAt(set->classOfCode[r]), base);
    }
  }
  if constexpr (letters) rejected = Or(rejected, Or(cls[0], Or(cls[1], cls[2])));
  // The tree of blends measured 7% faster from letters with AVX2 and 3%
  // slower from codes, whose loop has fewer other operations beside it.
  constexpr bool kTree = kCheapBlend && letters;
  const Vec pair = Stepped<kShape.pair, kTree>(set->pairStep, set->pairOf, Or(cls[1], cls[2]), k);
  const Vec number = Stepped<kShape.name, kTree>(set->nameStep, set->nameOf, Or(pair, cls[0]), k);
  const Vec chars[3] = {Stepped<kShape.chars, kTree>(set->charStep[0], set->charOf16[0][0], number, k),
                        Stepped<kShape.chars, kTree>(set->charStep[1], set->charOf16[1][0], number, k),
                        Stepped<kShape.chars, kTree>(set->charStep[2], set->charOf16[2][0], number, k)};
  StoreNames(chars, bytes);
}

template <bool letters, NameSteps kShape, bool kSingle>
bool NameCodons(const std::uint8_t* src, std::size_t codons, const NameSet* set, char* dst) noexcept {
  constexpr std::size_t kBlock = kWidth;  // 16 codons a lane
  const NameBytes32* k = NameConstants();
  Vec rejected = Zero();
  std::size_t c = 0;
  for (; c + kBlock <= codons; c += kBlock)
    NameBlock<letters, kShape, kSingle>(src + 3 * c, set, k, dst + 3 * c, rejected);
  if (c < codons)
    NameBlock<letters, kShape, kSingle>(src + 3 * (codons - kBlock), set, k, dst + 3 * (codons - kBlock), rejected);
  return Mask(rejected) == 0;
}

// The first shape whose steps hold the set's, with the single bases' way;
// a set whose single bases' names do not fit (no table the translation
// has) takes the loop of every step without it.
template <bool letters, std::size_t kShapeAt = 0>
bool NameByShape(const std::uint8_t* src, std::size_t codons, const NameSet* set, char* dst) noexcept {
  constexpr std::size_t kLast = sizeof(kNameShapes) / sizeof(kNameShapes[0]) - 1;
  if constexpr (kShapeAt == 0) {
    if (set->singleNames > kSingleNames) return NameCodons<letters, kNameShapes[kLast], false>(src, codons, set, dst);
  }
  constexpr NameSteps kShape = kNameShapes[kShapeAt];
  if constexpr (kShapeAt < kLast) {
    if (set->steps[0] > kShape.pair || set->steps[1] > kShape.name || set->steps[2] > kShape.chars)
      return NameByShape<letters, kShapeAt + 1>(src, codons, set, dst);
  }
  return NameCodons<letters, kShape, true>(src, codons, set, dst);
}

// The names of the codons from 0 on as 4-byte words: per 16-byte vector,
// two lookups place the nibbles of each of its first four codons in a
// 32-bit NibbleIndex value, then each name moves as one word, the next
// codon overwriting its fourth byte. Runs while the 16-byte load from 3c
// lies inside the 3 * codons source bytes, so the names written end before
// the output ends; returns the codon it stopped at.
template <std::size_t kVectorBytes = kWidth>
inline std::size_t NamesByWords(const std::uint8_t* src, std::size_t codons, const NameBytes* names, char* dst) noexcept {
  static_assert(kVectorBytes == 16, "the 16-byte sets name codons by words");
  // Per 32-bit element: byte 0 the third base and byte 1 the first, plus the
  // second base shifted up four bits, gives (b0 << 8) | (b1 << 4) | b2 once
  // the nibbles are masked.
  constexpr x86::Table16 kThirdFirst = {2, 0, 0xFF, 0xFF, 5, 3, 0xFF, 0xFF, 8, 6, 0xFF, 0xFF, 11, 9, 0xFF, 0xFF};
  constexpr x86::Table16 kSecond = {1, 0xFF, 0xFF, 0xFF, 4, 0xFF, 0xFF, 0xFF, 7, 0xFF, 0xFF, 0xFF, 10, 0xFF, 0xFF, 0xFF};
  const Vec thirdFirst = Table(kThirdFirst), second = Table(kSecond), low = Set1(0x0F);
  std::size_t c = 0;
  for (; 3 * c + 16 <= 3 * codons; c += 4) {
    alignas(16) std::uint32_t index[4];
    const Vec v = And(Load(src + 3 * c), low);
    Store(index, Add32(Lookup(v, thirdFirst), ShiftLeft32By4(Lookup(v, second))));
    char* out = dst + 3 * c;
    for (std::size_t k = 0; k < 4; ++k) std::memcpy(out + 3 * k, static_cast<const void*>(names + index[k]), 4);
  }
  return c;
}

void CodonNames(const std::uint8_t* src, std::size_t codons, const NameSet* set, char* dst) noexcept {
  if constexpr (!kCheapBlend) {
    const std::size_t c = NamesByWords(src, codons, set->byNibbles, dst);
    kScalar.codonNames(src + 3 * c, codons - c, set, dst + 3 * c);
  } else {
    if (codons < kWidth) return Shorter().codonNames(src, codons, set, dst);
    NameByShape<false>(src, codons, set, dst);
  }
}

bool LettersToNames(const std::uint8_t* src, std::size_t codons, const NameSet* set, char* dst) noexcept {
  if (codons < kWidth) return Shorter().lettersToNames(src, codons, set, dst);
  // Without a blend of one instruction, the letter rule into a piece of
  // codes on the stack first, then the codes' kernel, each called through
  // its pointer (Opaque) once a piece: 10% faster than the letters' classes
  // in the name loop, whose row lookups crowd its registers.
  if constexpr (!kCheapBlend) {
    constexpr std::size_t kPieceCodons = kLetterPiece / 3;
    std::uint8_t codes[kLetterPiece];
    for (std::size_t c = 0; c < codons; c += kPieceCodons) {
      const std::size_t len = codons - c < kPieceCodons ? codons - c : kPieceCodons;
      if (Opaque(&CharsToNums)(src + 3 * c, 3 * len, codes) != 3 * len) return false;
      Opaque(&CodonNames)(codes, len, set, dst + 3 * c);
    }
    return true;
  } else {
    return NameByShape<true>(src, codons, set, dst);
  }
}

// Codon numbers from letters, each letter checked and converted as it is
// loaded, in two ways:
// - A block whose letters are all single bases, as in ACGT text: ACGTU in
//   either case differ in their low nibbles (kSingleLetter), so one lookup
//   of each letter's low nibble and a compare of its upper case tell a
//   vector of them, and one lookup of the low nibble per place gives the
//   digits, weighted for the place: the first bases from the vector at the
//   block, the second and third from the vectors one and two bytes on.
//   Only the vector two bytes on is checked; the block's first two letters
//   were, by the block before it (or, after a run of the other way, one by
//   one).
// - From a block that is not, a run of kOtherRun letters in pieces that
//   stay in the first-level cache: the letter rule into a piece of codes
//   on the stack (CodesOfRun), then the codes' kernel, each called through
//   its pointer (Opaque), so that their loops are compiled as they are
//   alone. This measured faster on IUPAC-rich text than converting the
//   letters once per block and shifting the next vector's codes in
//   (alignr): its shuffles and the letter rule's in one loop cost more
//   than the second pass's loads. Each piece gives the numbers of its
//   positions but its last two; the next block starts two letters before
//   its end.
// The last one or two blocks, whose next vector would reach past the
// input, take the codes of their three vectors.
inline constexpr std::size_t kOtherRun = kLetterPiece;
inline constexpr std::size_t kSingleStep = 2;

// The letter rule's codes for such a run. With a blend of one instruction:
// each byte from 0x40 to 0x7F reads its low nibble's code in row 4's table
// and in row 5's (rows 6 and 7 are their lower case), bit 4 picks one, and
// every other byte reads 0 (the signed saturating subtraction leaves it
// negative); the gap is N by a compare: seven instructions where
// LetterCodes takes nine. Without one, LetterCodes.
inline Vec RunCodes(Vec v, Vec row4, Vec rowOther) noexcept {
  if constexpr (kCheapBlend) {
    const Vec at = SubSatSigned8(v, Set1(0x40));
    const Vec codes = SelectBySign(ShiftLeft16(v, 3), Lookup(rowOther, at), Lookup(row4, at));
    return SelectBySign(Eq8(v, Set1(kGap)), Set1(LetterToCode('N')), codes);
  }
  return LetterCodes(v, row4, rowOther);
}
// The codes of the len >= kWidth letters at src, into dst; false if the
// letter rule rejects one (code 0). Their minimum is tested once a run, so
// the loop does not branch on the letters.
bool CodesOfRun(const std::uint8_t* src, std::size_t len, std::uint8_t* dst) noexcept {
  const Vec row4 = Table(x86::kCodeOfRow4), rowOther = Table(kCheapBlend ? x86::kCodeOfRow5 : x86::kCodeOfRow4Step);
  Vec least = Set1(0xFF);
  std::size_t i = 0;
  // Without the blend, two vectors a step (2 to 4% faster on IUPAC-rich
  // text with 16-byte vectors; with 32 the step spills and is no faster).
  if constexpr (!kCheapBlend)
    for (; i + 2 * kWidth < len; i += 2 * kWidth) {
      const Vec first = RunCodes(Held(Load(src + i)), row4, rowOther);
      const Vec second = RunCodes(Held(Load(src + i + kWidth)), row4, rowOther);
      least = Min8(least, Min8(first, second));
      Store(dst + i, first);
      Store(dst + i + kWidth, second);
    }
  for (; i + kWidth < len; i += kWidth) {
    const Vec codes = RunCodes(Held(Load(src + i)), row4, rowOther);
    least = Min8(least, codes);
    Store(dst + i, codes);
  }
  const Vec codes = RunCodes(Held(Load(src + len - kWidth)), row4, rowOther);
  Store(dst + len - kWidth, codes);
  return Mask(Eq8(Min8(least, codes), Zero())) == 0;
}

inline bool SingleLetterPair(const std::uint8_t* p) noexcept { return (kIsSingleLetter[p[0]] & kIsSingleLetter[p[1]]) != 0; }
// The numbers of a block whose letters (and the two after it) are all
// single bases, from its vectors at p, p + 1 and p + 2.
inline Vec NumbersOfSingles(Vec x, Vec y, Vec z) noexcept {
  return Or(Or(Lookup(Load(kSingleTables.digit[0]), x), Lookup(Load(kSingleTables.digit[1]), y)),
            Lookup(Load(kSingleTables.digit[2]), z));
}

// One block at p, whichever kind, from its own three vectors; rejected
// gets 0xFF in the lanes of a rejected letter.
inline void LetterBlock(const std::uint8_t* p, std::uint8_t* out, Vec& rejected) noexcept {
  const Vec x = Load(p), y = Load(p + 1), z = Load(p + 2);
  if (Mask(And(SingleLetters(x), SingleLetters(z))) == kAllLanes) return Store(out, NumbersOfSingles(x, y, z));
  const Vec row4 = Table(x86::kCodeOfRow4), rowStep = Table(x86::kCodeOfRow4Step);
  const Vec cx = LetterCodes(x, row4, rowStep), cz = LetterCodes(z, row4, rowStep);
  rejected = Or(rejected, Or(Eq8(cx, Zero()), Eq8(cz, Zero())));
  Store(out, CodonNumbersOf<true>(cx, LetterCodes(y, row4, rowStep), cz, Table(x86::kDigitTimes1), Table(x86::kDigitTimes4),
                            Table(x86::kDigitTimes16)));
}

bool LettersToNumbers(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  if (n < kWidth + 2) return Shorter().lettersToNumbers(src, n, dst);
  std::size_t i = 0;
  // Whether letters i and i + 1 are known to be single bases.
  bool edge = SingleLetterPair(src);
  while (i + 2 * kWidth <= n) {
    if (edge) {
      // kSingleStep blocks a step, told by one test of their vectors.
      for (; i + (kSingleStep + 1) * kWidth <= n; i += kSingleStep * kWidth) {
        Vec z[kSingleStep], single = SingleLetters(z[0] = Load(src + i + 2));
        for (std::size_t b = 1; b < kSingleStep; ++b) single = And(single, SingleLetters(z[b] = Load(src + i + b * kWidth + 2)));
        if (Mask(single) != kAllLanes) break;
        for (std::size_t b = 0; b < kSingleStep; ++b)
          Store(dst + i + b * kWidth, NumbersOfSingles(Load(src + i + b * kWidth), Load(src + i + b * kWidth + 1), z[b]));
      }
      for (; i + 2 * kWidth <= n; i += kWidth) {
        const Vec z = Load(src + i + 2);
        if (Mask(SingleLetters(z)) != kAllLanes) break;
        Store(dst + i, NumbersOfSingles(Load(src + i), Load(src + i + 1), z));
      }
      if (i + 2 * kWidth > n) break;
    }
    std::uint8_t codes[kOtherRun + 2];
    const std::size_t len = n - i < kOtherRun + 2 ? n - i : kOtherRun + 2;
    if (!Opaque(&CodesOfRun)(src + i, len, codes)) return false;
    Opaque(&CodonNumbers<true>)(codes, len, dst + i);
    i += len - 2;
    edge = SingleLetterPair(src + i);
  }
  // The rest, up to the block ending on the last letter.
  Vec rejected = Zero();
  const std::size_t last = n - 2 - kWidth;
  for (; i < last; i += kWidth) LetterBlock(src + i, dst + i, rejected);
  if (i < n - 2) LetterBlock(src + last, dst + last, rejected);
  return Mask(rejected) == 0;
}

#endif  // !SEQ_VEC_MASKED_TAILS

// Filled by name, so two kernels of one signature cannot change places. A
// set with masked tails leaves the kernels it brings itself empty here.
#if SEQ_VEC_MASKED_TAILS
#define SEQ_UNMASKED_ONLY(kernel) nullptr
#else
#define SEQ_UNMASKED_ONLY(kernel) kernel
#endif
constexpr Kernels kKernels = {
    .name = kSetName,
    .supported = Supported,
    .complement = Complement,
    .reverse = Reverse,
    .reverseComplement = ReverseComplement,
    .numsToChars = NumsToChars,
    .dnaFilter = SEQ_UNMASKED_ONLY(DnaFilter),
    .letterFilter = SEQ_UNMASKED_ONLY(LetterFilter),
    .countBases = CountBases,
    .charsToNums = SEQ_UNMASKED_ONLY(CharsToNums),
    .codonNumbers = SEQ_UNMASKED_ONLY(CodonNumbers),
    .codonNames = SEQ_UNMASKED_ONLY(CodonNames),
    .lettersToNumbers = SEQ_UNMASKED_ONLY(LettersToNumbers),
    .lettersToNames = SEQ_UNMASKED_ONLY(LettersToNames),
};
#undef SEQ_UNMASKED_ONLY
#if !SEQ_VEC_MASKED_TAILS
static_assert(Complete(kKernels), "the " SEQ_KERNEL_SET " kernel set leaves its name, its support test or a kernel empty");
#endif
#undef SEQ_VEC_MASKED_TAILS
