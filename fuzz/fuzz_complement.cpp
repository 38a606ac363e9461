// Complement, reverse and reverse complement against the per-byte rules,
// and every vector kernel this CPU runs against the scalar one (a compiled
// set it lacks is named once on standard error).
#include <cstdint>

#include "fuzz_support.h"
#include "sequence/core/alphabet.h"
#include "sequence/core/complement.h"
#include "sequence/core/simd/kernels.h"
#include "tests/common/kernel_sets.h"

// Feeds the whole input in as raw codes, so bytes above 15 and the empty input also reach each
// routine; with n = 0 the calls are still made but the loop checks nothing.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  const fuzz::Bytes in = input.Rest();
  const std::size_t n = in.size();
  // Each output has exactly n bytes, so a sanitizer can see a write past the end.
  fuzz::Bytes comp(n), rev(n), revComp(n), twice(n), revOfComp(n);
  seq::ComplementCodes(in.data(), n, comp.data());
  seq::ReverseBytes(in.data(), n, rev.data());
  seq::ReverseComplementCodes(in.data(), n, revComp.data());
  seq::ComplementCodes(comp.data(), n, twice.data());
  seq::ReverseBytes(comp.data(), n, revOfComp.data());
  for (std::size_t k = 0; k < n; ++k) {
    FUZZ_CHECK(comp[k] == seq::ComplementCode(in[k]) && comp[k] < 16);
    FUZZ_CHECK(rev[k] == in[n - 1 - k]);
    FUZZ_CHECK(revComp[k] == seq::ComplementCode(in[n - 1 - k]));
    // Complementing twice gives back only the low four bits: 0xF3 comes back as 3, not 0xF3.
    FUZZ_CHECK(twice[k] == (in[k] & 15));
  }
  FUZZ_CHECK(revComp == revOfComp);

  // Static, so the sets are looked up on the first input only and reused for every later one.
  static const auto sets = kernel_sets::Running("fuzz_complement");
  fuzz::Bytes want(n), got(n);
  for (const seq::simd::Kernels* set : sets) {
    const seq::simd::Kernels& k = *set;
    seq::simd::kScalar.reverse(in.data(), n, want.data());
    k.reverse(in.data(), n, got.data());
    FUZZ_CHECK(got == want);
    seq::simd::kScalar.reverseComplement(in.data(), n, want.data());
    k.reverseComplement(in.data(), n, got.data());
    FUZZ_CHECK(got == want);
    // Raw bytes may be refused: the verdicts must then still agree, but the output is compared
    // only on success, so kernels may leave different bytes behind after a refusal.
    const bool ok = seq::simd::kScalar.numsToChars(in.data(), n, want.data());
    FUZZ_CHECK(k.numsToChars(in.data(), n, got.data()) == ok);
    if (ok) FUZZ_CHECK(got == want);
  }
  return 0;
}
