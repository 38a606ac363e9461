// The vector kernels, written once over a vector type Vec of kWidth bytes
// and its operations (vec_ssse3.h, and the 32-byte ones in vec_avx2.h).
// Equivalent to the scalar loops:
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
//   lettersToNumbers:  charsToNums into codes, then codonNumbers of them; false if any letter is rejected
//   lettersToNames:    charsToNums into codes, then codonNames of them; false if any letter is rejected
// No include guard: each instruction set's file includes it inside its own
// namespace and its target region (target.h), after defining Vec, the
// operations, kSetName and Supported, SEQ_KERNEL_SET, the set's name as a
// string literal for the completeness check's message, and (without masked
// tails) kShorter, the kernels for inputs shorter than one vector.
//
// A vector type with masked loads and stores (SEQ_VEC_MASKED_TAILS, set by
// its header) runs the last partial vector, and every input shorter than
// one vector, in the vectors: LoadFirst reads only the bytes inside the
// input and StoreFirst writes only the bytes the kernel may write. Without
// them, the kernels that map each byte on their own store whole vectors,
// the last one overlapping the one before it, so only n < kWidth goes to
// kShorter; the other kernels leave the bytes after their last whole vector
// to Shorter(). Reversal reads block k from src + n - k - kWidth.
// No kernel loads a whole vector that reaches past the input.

// A function's address hidden from the optimiser: a call through it is a
// call through a pointer, which is never inlined, so each kernel's loop is
// compiled on its own, as with the calls of kScalar's kernels.
template <class Fn>
inline Fn Opaque(Fn fn) noexcept {
  __asm__("" : "+r"(fn));
  return fn;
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

// The letters of a vector of codes; bad gathers, for every byte b, the
// excess of b - 1 (as a byte) over 14, which is 0 exactly for the codes 1..15.
inline Vec LettersOf(Vec v, Vec letters, Vec& bad) noexcept {
  bad = Or(bad, SubSat8(Sub8(v, Set1(1)), Set1(14)));
  return Lookup(letters, And(v, Set1(0x0F)));
}

bool NumsToChars(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  const Vec letters = Table(x86::kLetterOfCode);
  Vec bad = Zero();
  if (n < kWidth) {
#if SEQ_VEC_MASKED_TAILS
    // The lanes past n read as code 1, which is never bad.
    StoreFirst(dst, n, LettersOf(LoadFirst(src, n, Set1(1)), letters, bad));
    return AllZero(bad);
#else
    return Shorter().numsToChars(src, n, dst);
#endif
  }
  for (std::size_t k = 0; k + kWidth <= n; k += kWidth) Store(dst + k, LettersOf(Load(src + k), letters, bad));
  Store(dst + n - kWidth, LettersOf(Load(src + n - kWidth), letters, bad));
  return AllZero(bad);
}

// 0xFF in each byte the letter rule rejects: the row of a byte (its high
// nibble) and its column (the low nibble) each pick a bitmap, and the byte is
// accepted when they share a bit (kAcceptedInRow).
inline Vec Rejected(Vec v, Vec inRow, Vec rowBit) noexcept {
  const Vec shared = And(Lookup(rowBit, HighNibbles(v)), Lookup(inRow, And(v, Set1(0x0F))));
  return Eq8(shared, Zero());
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
  const Vec inRow = Table(x86::kAcceptedInRow), rowBit = Table(x86::kRowBit);
  std::uint8_t* out = dst;
  std::size_t i = 0;
  for (; i + kWidth <= n; i += kWidth) {
    const Vec v = Load(src + i);
    const std::uint32_t keep = Mask(Rejected(v, inRow, rowBit)) ^ kAllLanes;
    out = KeepBytes(v, keep, out);
  }
#if SEQ_VEC_MASKED_TAILS
  if (i < n) {
    // The lanes past n read as 0, which the letter rule rejects.
    const Vec v = LoadFirst(src + i, n - i);
    out = PackExact(v, Mask(Rejected(v, inRow, rowBit)) ^ kAllLanes, out);
  }
  return static_cast<std::size_t>(out - dst);
#else
  const auto written = static_cast<std::size_t>(out - dst);
  return written + Shorter().dnaFilter(src + i, n - i, out);
#endif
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
#if SEQ_VEC_MASKED_TAILS
  if (i < n) {
    // The lanes past n read as 0, neither a letter nor a gap.
    std::uint32_t keep = 0;
    const Vec bytes = LetterBytes(LoadFirst(src + i, n - i), &keep);
    out = PackExact(bytes, keep, out);
  }
  return static_cast<std::size_t>(out - dst);
#else
  const auto written = static_cast<std::size_t>(out - dst);
  return written + Shorter().letterFilter(src + i, n - i, out);
#endif
}

BaseCounts CountBases(const std::uint8_t* src, std::size_t n) noexcept {
  // Per-lane byte counters (a compare gives -1, subtracting it adds 1),
  // summed into 64-bit totals before any of them can reach 256. Clearing
  // bit 5 folds lower case onto upper; setting bit 0 then folds T onto U.
  // The loop runs on two pointers only: the 32-bit build has six general
  // registers free, and a counter kept in memory would cost a store and a
  // reload on every vector.
  Vec totalA = Zero(), totalC = Zero(), totalG = Zero(), totalT = Zero();
  const std::uint8_t* p = src;
  for (std::size_t vectors = n / kWidth; vectors > 0;) {
    const std::size_t run = vectors < 255 ? vectors : 255;
    vectors -= run;
    Vec a = Zero(), c = Zero(), g = Zero(), t = Zero();
    for (const std::uint8_t* const end = p + run * kWidth; p != end; p += kWidth) {
      const Vec upper = And(Load(p), Set1(0xDF));
      a = Sub8(a, Eq8(upper, Set1('A')));
      c = Sub8(c, Eq8(upper, Set1('C')));
      g = Sub8(g, Eq8(upper, Set1('G')));
      t = Sub8(t, Eq8(Or(upper, Set1(1)), Set1('U')));
    }
    totalA = Add64(totalA, SumBytesTo64(a));
    totalC = Add64(totalC, SumBytesTo64(c));
    totalG = Add64(totalG, SumBytesTo64(g));
    totalT = Add64(totalT, SumBytesTo64(t));
  }
  const std::size_t i = static_cast<std::size_t>(p - src);
  // The tail's counts, then "other" is whatever the four did not count.
#if SEQ_VEC_MASKED_TAILS
  // The lanes past n read as 0, which no counter but "other" takes.
  if (i < n) {
    const Vec upper = And(LoadFirst(p, n - i), Set1(0xDF));
    totalA = Add64(totalA, SumBytesTo64(Sub8(Zero(), Eq8(upper, Set1('A')))));
    totalC = Add64(totalC, SumBytesTo64(Sub8(Zero(), Eq8(upper, Set1('C')))));
    totalG = Add64(totalG, SumBytesTo64(Sub8(Zero(), Eq8(upper, Set1('G')))));
    totalT = Add64(totalT, SumBytesTo64(Sub8(Zero(), Eq8(Or(upper, Set1(1)), Set1('U')))));
  }
  const BaseCounts tail{};
#else
  const BaseCounts tail = Shorter().countBases(src + i, n - i);
#endif
  const std::uint32_t a = Sum64Low32(totalA) + static_cast<std::uint32_t>(tail.a);
  const std::uint32_t c = Sum64Low32(totalC) + static_cast<std::uint32_t>(tail.c);
  const std::uint32_t g = Sum64Low32(totalG) + static_cast<std::uint32_t>(tail.g);
  const std::uint32_t t = Sum64Low32(totalT) + static_cast<std::uint32_t>(tail.t);
  const std::uint32_t other = static_cast<std::uint32_t>(n) - a - c - g - t;
  return BaseCounts{static_cast<std::int32_t>(a), static_cast<std::int32_t>(c), static_cast<std::int32_t>(g),
                    static_cast<std::int32_t>(t), static_cast<std::int32_t>(other)};
}

// The letter rule on a vector: the base codes, 0 where a byte is rejected.
// Clearing bit 5 folds lower case onto upper case; a byte of row 4 (or 5)
// then XORs to 0..15 and the saturating add keeps it a valid index
// (0x70..0x7F), while every other byte saturates to bit 7 and reads 0.
inline Vec LetterCodes(Vec v, Vec row4, Vec row5) noexcept {
  const Vec upper = And(v, Set1(0xDF));
  const Vec bias = Set1(0x70);
  const Vec c4 = Lookup(row4, AddSat8(Xor(upper, Set1(0x40)), bias));
  const Vec c5 = Lookup(row5, AddSat8(Xor(upper, Set1(0x50)), bias));
  const Vec gap = And(Eq8(v, Set1(kGap)), Set1(LetterToCode('N')));
  return Or(Or(c4, c5), gap);
}

std::size_t CharsToNums(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  const Vec row4 = Table(x86::kCodeOfRow4), row5 = Table(x86::kCodeOfRow5);
  std::size_t i = 0;
#if SEQ_VEC_MASKED_TAILS
  // The codes before the first rejected byte are stored, and nothing from it
  // on; the lanes past n read as "A".
  for (; i < n; i += kWidth) {
    const std::size_t rest = n - i < kWidth ? n - i : kWidth;
    const Vec codes = LetterCodes(rest < kWidth ? LoadFirst(src + i, rest, Set1('A')) : Load(src + i), row4, row5);
    const std::uint32_t rejected = Mask(Eq8(codes, Zero()));
    if (rejected != 0) {
      const auto stop = static_cast<std::size_t>(__builtin_ctz(rejected));
      StoreFirst(dst + i, stop, codes);
      return i + stop;
    }
    StoreFirst(dst + i, rest, codes);
  }
  return n;
#else
  for (; i + kWidth <= n; i += kWidth) {
    const Vec codes = LetterCodes(Load(src + i), row4, row5);
    // A block with a rejected byte is left to the shorter kernels, which
    // write the codes before that byte and stop there.
    if (Mask(Eq8(codes, Zero())) != 0) return i + Shorter().charsToNums(src + i, n - i, dst + i);
    Store(dst + i, codes);
  }
  // The last bytes as the last whole vector, whose first bytes are already
  // converted alike, when none of them is rejected.
  if (i < n && n >= kWidth) {
    const Vec codes = LetterCodes(Load(src + n - kWidth), row4, row5);
    if (Mask(Eq8(codes, Zero())) == 0) {
      Store(dst + n - kWidth, codes);
      return n;
    }
  }
  return i + Shorter().charsToNums(src + i, n - i, dst + i);
#endif
}

// The codon numbers of the triplets (x[k], y[k], z[k]).
inline Vec CodonNumbersOf(Vec x, Vec y, Vec z, Vec times1, Vec times4, Vec times16) noexcept {
  const Vec sixteen = Set1(16);
  const Vec number = Or(Or(Lookup(times1, Min8(x, sixteen)), Lookup(times4, Min8(y, sixteen))),
                        Lookup(times16, Min8(z, sixteen)));
  // kNoDigitFlag is bit 7: take the marker x | kCodonMarker there.
  return SelectBySign(number, Or(x, Set1(kCodonMarker)), number);
}

// The codon numbers of the positions at .. at + kWidth - 1, from the
// kWidth + 2 bytes at src + at.
inline Vec CodonNumbersAt(const std::uint8_t* p, Vec times1, Vec times4, Vec times16) noexcept {
  return CodonNumbersOf(Load(p), Load(p + 1), Load(p + 2), times1, times4, times16);
}

void CodonNumbers(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  const Vec times1 = Table(x86::kDigitTimes1), times4 = Table(x86::kDigitTimes4), times16 = Table(x86::kDigitTimes16);
  // Positions 0 .. n - 3; a block of them reads kWidth + 2 bytes.
  if (n < kWidth + 2) {
#if SEQ_VEC_MASKED_TAILS
    if (n < 3) return;
    const Vec number = CodonNumbersOf(LoadFirst(src, n), LoadFirst(src + 1, n - 1), LoadFirst(src + 2, n - 2), times1,
                                      times4, times16);
    return StoreFirst(dst, n - 2, number);
#else
    return Shorter().codonNumbers(src, n, dst);
#endif
  }
  for (std::size_t k = 0; k + kWidth + 2 <= n; k += kWidth) Store(dst + k, CodonNumbersAt(src + k, times1, times4, times16));
  const std::size_t last = n - 2 - kWidth;
  Store(dst + last, CodonNumbersAt(src + last, times1, times4, times16));
}

// Four codons per 16-byte lane: two lookups place the nibbles of each codon
// in a 32-bit NibbleIndex value, then each name moves as one 4-byte word,
// the next codon overwriting its fourth byte. A gather of the names measured
// slower than these scalar moves. Runs from codon c while c < end and the
// last lane's 16-byte load (from 3c + 12 (kLanes - 1)) lies inside the
// 3 * codons source bytes, so the names written end before the output ends;
// returns the codon it stopped at.
inline std::size_t NamesByWords(const std::uint8_t* src, std::size_t codons, const NameBytes* names, char* dst,
                                std::size_t c, std::size_t end) noexcept {
  constexpr std::size_t kLanes = kWidth / 16, kStep = 4 * kLanes;
  // Per 32-bit element: byte 0 the third base and byte 1 the first, plus the
  // second base shifted up four bits, gives (b0 << 8) | (b1 << 4) | b2 once
  // the nibbles are masked.
  constexpr x86::Table16 kThirdFirst = {2, 0, 0xFF, 0xFF, 5, 3, 0xFF, 0xFF, 8, 6, 0xFF, 0xFF, 11, 9, 0xFF, 0xFF};
  constexpr x86::Table16 kSecond = {1, 0xFF, 0xFF, 0xFF, 4, 0xFF, 0xFF, 0xFF, 7, 0xFF, 0xFF, 0xFF, 10, 0xFF, 0xFF, 0xFF};
  const Vec thirdFirst = Table(kThirdFirst), second = Table(kSecond), low = Set1(0x0F);
  for (; c < end && 3 * c + 12 * (kLanes - 1) + 16 <= 3 * codons; c += kStep) {
    alignas(32) std::uint32_t index[kStep];
    const Vec v = And(LoadLanes(src + 3 * c, 12), low);
    Store(index, Add32(Lookup(v, thirdFirst), ShiftLeft32By4(Lookup(v, second))));
    char* out = dst + 3 * c;
    for (std::size_t k = 0; k < kStep; ++k) std::memcpy(out + 3 * k, static_cast<const void*>(names + index[k]), 4);
  }
  return c;
}

// Codons of single bases are named in the vectors, 16 per 16-byte lane,
// without a memory access per codon. The 48 bytes of a lane's codons, as
// three vectors, are split into their first, second and third bases
// (kBaseOf), the bases become the codon's number 16 d0 + 4 d1 + d2
// (kDigitTimes, 0x80 for a code that is no single base), four lookups per
// character take its three characters from the 64 names, and the
// characters are woven back into 48 bytes (kPartOf). A block holding
// another code goes to NamesByWords, with the kWordBlocks after it.
//
// The shuffles and digit tables below are stored in every lane of a vector,
// so each lookup reads its table straight from memory (on the 32-bit build
// they do not fit the eight vector registers).
using LaneTable = std::array<std::uint8_t, kWidth>;
constexpr LaneTable InEveryLane(const x86::Table16& t) noexcept {
  LaneTable wide{};
  for (std::size_t i = 0; i < kWidth; ++i) wide[i] = t[i % 16];
  return wide;
}
inline Vec Load(const LaneTable& t) noexcept { return Load(static_cast<const void*>(&t)); }

// kBaseOf[r][m]: byte i of base r of the codons is byte 3i + r of the 48,
// which lies in vector (3i + r) / 16; 0x80 (nothing) from the other vectors.
constexpr LaneTable BaseOf(std::size_t role, std::size_t part) noexcept {
  x86::Table16 t{};
  for (std::size_t i = 0; i < 16; ++i) {
    const std::size_t at = 3 * i + role;
    t[i] = at / 16 == part ? static_cast<std::uint8_t>(at % 16) : 0x80;
  }
  return InEveryLane(t);
}
// kPartOf[m][r]: byte q of vector m of the 48 is character (16m + q) % 3 of
// codon (16m + q) / 3.
constexpr LaneTable PartOf(std::size_t part, std::size_t role) noexcept {
  x86::Table16 t{};
  for (std::size_t q = 0; q < 16; ++q) {
    const std::size_t at = 16 * part + q;
    t[q] = at % 3 == role ? static_cast<std::uint8_t>(at / 3) : 0x80;
  }
  return InEveryLane(t);
}
alignas(32) inline constexpr LaneTable kBaseOf[3][3] = {{BaseOf(0, 0), BaseOf(0, 1), BaseOf(0, 2)},
                                                        {BaseOf(1, 0), BaseOf(1, 1), BaseOf(1, 2)},
                                                        {BaseOf(2, 0), BaseOf(2, 1), BaseOf(2, 2)}};
alignas(32) inline constexpr LaneTable kPartOf[3][3] = {{PartOf(0, 0), PartOf(0, 1), PartOf(0, 2)},
                                                        {PartOf(1, 0), PartOf(1, 1), PartOf(1, 2)},
                                                        {PartOf(2, 0), PartOf(2, 1), PartOf(2, 2)}};
// The digit places of the codon numbers' tables (x86_tables.h), weighted for
// the name order: the first base times 16, the third times 1.
alignas(32) inline constexpr LaneTable kDigitTimes[3] = {InEveryLane(x86::kDigitTimes16), InEveryLane(x86::kDigitTimes4),
                                                         InEveryLane(x86::kDigitTimes1)};

// Blocks named by words after one that held another code.
inline constexpr std::size_t kWordBlocks = 64;

inline Vec Weave(const Vec (&from)[3], const LaneTable (&part)[3]) noexcept {
  return Or(Or(Lookup(from[0], Load(part[0])), Lookup(from[1], Load(part[1]))), Lookup(from[2], Load(part[2])));
}

void CodonNames(const std::uint8_t* src, std::size_t codons, const NameSet* set, char* dst) noexcept {
  constexpr std::size_t kLanes = kWidth / 16, kBlock = 16 * kLanes;
  const NameBytes* names = set->byNibbles;
  std::size_t c = 0;
  const Vec low = Set1(0x0F), bias = Set1(0x70);
  // Lane k of a block reads and writes the 48 bytes at 3c + 48k.
  while (3 * c + 48 * kLanes <= 3 * codons) {
    const std::uint8_t* in = src + 3 * c;
    const Vec parts[3] = {And(LoadLanes(in, 48), low), And(LoadLanes(in + 16, 48), low),
                          And(LoadLanes(in + 32, 48), low)};
    const Vec number = Or(Or(Lookup(Load(kDigitTimes[0]), Weave(parts, kBaseOf[0])),
                             Lookup(Load(kDigitTimes[1]), Weave(parts, kBaseOf[1]))),
                          Lookup(Load(kDigitTimes[2]), Weave(parts, kBaseOf[2])));
    if (Mask(number) != 0) {
      // This block and the next kWordBlocks go by words: on IUPAC-rich
      // codes, trying every block in the vectors first cost more than it won.
      const std::size_t end = c + kBlock * (1 + kWordBlocks);
      c = NamesByWords(src, codons, names, dst, c, end);
      if (c < end) break;
      continue;
    }
    // Lookup reads entry l of table k where the first digit is k: the XOR
    // leaves 0 in the high nibble there, and the saturating add keeps that
    // a valid index (0x70 + l) while every other byte reaches bit 7. Table
    // k of character j is the 16 entries of set->single[j] from 16 k.
    const Vec index[4] = {AddSat8(number, bias), AddSat8(Xor(number, Set1(16)), bias),
                          AddSat8(Xor(number, Set1(32)), bias), AddSat8(Xor(number, Set1(48)), bias)};
    Vec name[3];
    for (std::size_t j = 0; j < 3; ++j)
      name[j] = Or(Or(Lookup(TableAt(set->single[j]), index[0]), Lookup(TableAt(set->single[j] + 16), index[1])),
                   Or(Lookup(TableAt(set->single[j] + 32), index[2]), Lookup(TableAt(set->single[j] + 48), index[3])));
    std::uint8_t* out = reinterpret_cast<std::uint8_t*>(dst + 3 * c);
    for (std::size_t m = 0; m < 3; ++m) StoreLanes(out + 16 * m, 48, Weave(name, kPartOf[m]));
    c += kBlock;
  }
  c = NamesByWords(src, codons, names, dst, c, codons);
  kScalar.codonNames(src + 3 * c, codons - c, set, dst + 3 * c);
}

// The letter kernels in pieces that stay in the first-level cache: the
// letter rule into a piece of codes on the stack, then the codes' kernel.
// A set whose registers convert the letters as they are loaded replaces
// these (avx512.cpp). The two kernels each one runs are called through
// their pointers (Opaque), once a piece, so that their loops are compiled
// as they are alone. The piece is kLetterPiece.
inline constexpr std::size_t kCodePiece = kLetterPiece;

bool LettersToNumbers(const std::uint8_t* src, std::size_t n, std::uint8_t* dst) noexcept {
  std::uint8_t codes[kCodePiece + 2];
  // Each window of letters gives the numbers of its positions but its last
  // two; the next window starts two letters before the end of this one.
  for (std::size_t at = 0;; at += kCodePiece) {
    const std::size_t len = n - at < kCodePiece + 2 ? n - at : kCodePiece + 2;
    if (Opaque(&CharsToNums)(src + at, len, codes) != len) return false;
    Opaque(&CodonNumbers)(codes, len, dst + at);
    if (at + len == n) return true;
  }
}

bool LettersToNames(const std::uint8_t* src, std::size_t codons, const NameSet* set, char* dst) noexcept {
  constexpr std::size_t kPieceCodons = kCodePiece / 3;
  std::uint8_t codes[kCodePiece];
  for (std::size_t c = 0; c < codons; c += kPieceCodons) {
    const std::size_t len = codons - c < kPieceCodons ? codons - c : kPieceCodons;
    if (Opaque(&CharsToNums)(src + 3 * c, 3 * len, codes) != 3 * len) return false;
    Opaque(&CodonNames)(codes, len, set, dst + 3 * c);
  }
  return true;
}

// Filled by name, so two kernels of one signature cannot change places.
constexpr Kernels kKernels = {
    .name = kSetName,
    .supported = Supported,
    .complement = Complement,
    .reverse = Reverse,
    .reverseComplement = ReverseComplement,
    .numsToChars = NumsToChars,
    .dnaFilter = DnaFilter,
    .letterFilter = LetterFilter,
    .countBases = CountBases,
    .charsToNums = CharsToNums,
    .codonNumbers = CodonNumbers,
    .codonNames = CodonNames,
    .lettersToNumbers = LettersToNumbers,
    .lettersToNames = LettersToNames,
};
#undef SEQ_VEC_MASKED_TAILS
static_assert(Complete(kKernels), "the " SEQ_KERNEL_SET " kernel set leaves its name, its support test or a kernel empty");
