// Codon numbers against the literal per-position steps, both with and
// without wrapping, and the expansion of one triplet against nested loops.
#include <cstdint>

#include "fuzz_support.h"
#include "sequence/core/alphabet.h"
#include "sequence/core/codon_numbers.h"

namespace {

// Works out each expected codon number separately and aborts on the first mismatch with the
// library. A number weighs the three digits 1, 4 and 16; if a code has no digit, the first code
// with the marker set stands in. The same helper serves both the sequence reference and the
// triplet expansion. Three integers come off the front of the input, and what remains is the
// sequence.
std::uint8_t Codon(std::uint8_t x, std::uint8_t y, std::uint8_t z) {
  const std::uint8_t dx = seq::kBaseDigit[x], dy = seq::kBaseDigit[y], dz = seq::kBaseDigit[z];
  if (dx == seq::kNoDigit || dy == seq::kNoDigit || dz == seq::kNoDigit) return static_cast<std::uint8_t>(x | seq::kCodonMarker);
  return static_cast<std::uint8_t>(dx + 4 * dy + 16 * dz);
}

fuzz::Bytes Reference(const fuzz::Bytes& b, bool circular) {
  const std::size_t n = b.size();
  fuzz::Bytes d(n);
  std::size_t k = 0;
  for (; k + 2 < n; ++k) d[k] = Codon(b[k], b[k + 1], b[k + 2]);
  if (circular && n >= 3) {
    d[n - 2] = Codon(b[n - 2], b[n - 1], b[0]);
    d[n - 1] = Codon(b[n - 1], b[0], b[1]);
  } else {
    // Inputs under three bytes come here even when circular, with k still 0, so every byte is
    // marked; for n = 5 only positions 3 and 4 are.
    for (; k < n; ++k) d[k] = static_cast<std::uint8_t>(b[k] | seq::kCodonMarker);
  }
  return d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  const std::int32_t a = input.Int32(), b = input.Int32(), c = input.Int32();
  const fuzz::Bytes in = input.Rest();

  for (const bool circular : {true, false}) {
    fuzz::Bytes out(in.size());
    seq::SeqNumsToNum3s(in.data(), static_cast<std::int32_t>(in.size()), out.data(), circular);
    FUZZ_CHECK(out == Reference(in, circular));
  }

  fuzz::Bytes expanded(64);
  const std::size_t count = seq::SeqNumToNum3Separated(a, b, c, expanded.data());
  FUZZ_CHECK(count <= 64);
  fuzz::Bytes expected;
  const auto bits = [](std::int32_t v, std::uint32_t bit) { return (static_cast<std::uint32_t>(v) & bit) != 0; };
  // High bits go first and z varies fastest; the comparison below depends on this order. For a =
  // 3, b = c = 1 it expects (2, 1, 1), then (1, 1, 1).
  for (const std::uint32_t x : {8u, 4u, 2u, 1u})
    for (const std::uint32_t y : {8u, 4u, 2u, 1u})
      for (const std::uint32_t z : {8u, 4u, 2u, 1u})
        if (bits(a, x) && bits(b, y) && bits(c, z))
          expected.push_back(Codon(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(z)));
  expanded.resize(count);
  FUZZ_CHECK(expanded == expected);
  for (const std::uint8_t v : expanded) FUZZ_CHECK(v < 64);
  return 0;
}
