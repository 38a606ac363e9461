// Every vector kernel against the scalar reference on the same bytes: equal
// results, equal bytes where a kernel defines them, and nothing written past
// the end. The first input byte shifts the source, so the fuzzer also moves
// the data across vector boundaries.
#include <algorithm>
#include <cstdint>

#include "fuzz_support.h"
#include "tests/common/reference_names.h"
#include "sequence/core/codon_tables.h"
#include "sequence/core/simd/kernels.h"
#include "sequence/core/translate.h"

namespace {

constexpr std::uint8_t kUntouched = 0xEE;
constexpr std::size_t kGuard = 32;

// A destination of n bytes followed by a guard that must stay untouched.
struct Out {
  explicit Out(std::size_t size) : n(size), bytes(size + kGuard, kUntouched) {}
  std::uint8_t* data() { return bytes.data(); }
  bool GuardIntact() const {
    return std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(n), bytes.end(),
                       [](std::uint8_t b) { return b == kUntouched; });
  }
  bool SamePrefix(const Out& other, std::size_t count) const {
    return std::equal(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count), other.bytes.begin());
  }
  std::size_t n;
  fuzz::Bytes bytes;
};

using reference::NamesOf;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  const std::size_t shift = input.Byte() % 64;
  fuzz::Bytes buffer = input.Rest();
  // The source starts shift bytes into its own exactly-sized buffer.
  buffer.insert(buffer.begin(), shift, 'A');
  const std::uint8_t* src = buffer.data() + shift;
  const std::size_t n = buffer.size() - shift;
  const seq::simd::Kernels& ref = seq::simd::kScalar;

  std::size_t count = 0;
  const seq::simd::Kernels* const* kernels = seq::simd::Available(&count);
  for (std::size_t i = 0; i + 1 < count; ++i) {
    const seq::simd::Kernels& k = *kernels[i];
    {
      Out want(n), got(n);
      const std::size_t stop = ref.charsToNums(src, n, want.data());
      FUZZ_CHECK(k.charsToNums(src, n, got.data()) == stop);
      FUZZ_CHECK(got.bytes == want.bytes);
    }
    {
      Out want(n), got(n);
      ref.codonNumbers(src, n, want.data());
      k.codonNumbers(src, n, got.data());
      FUZZ_CHECK(got.bytes == want.bytes);
    }
    for (const auto filter : {&seq::simd::Kernels::dnaFilter, &seq::simd::Kernels::letterFilter}) {
      Out want(n), got(n);
      const std::size_t kept = (ref.*filter)(src, n, want.data());
      FUZZ_CHECK((k.*filter)(src, n, got.data()) == kept);
      FUZZ_CHECK(got.SamePrefix(want, kept) && got.GuardIntact());
    }
    {
      const seq::BaseCounts want = ref.countBases(src, n), got = k.countBases(src, n);
      FUZZ_CHECK(got.a == want.a && got.c == want.c && got.g == want.g && got.t == want.t && got.other == want.other);
    }
    {
      Out want(n), got(n);
      const bool ok = ref.numsToChars(src, n, want.data());
      FUZZ_CHECK(k.numsToChars(src, n, got.data()) == ok);
      FUZZ_CHECK(got.GuardIntact() && (!ok || got.bytes == want.bytes));
    }
    for (const seq::CodonTable table : {seq::CodonTable::kStandard, seq::CodonTable::kOrf}) {
      static const auto standard = NamesOf(seq::CodonTable::kStandard), orf = NamesOf(seq::CodonTable::kOrf);
      const auto* names = table == seq::CodonTable::kOrf ? orf.data() : standard.data();
      const std::size_t codons = n / 3;
      Out want(3 * codons), got(3 * codons);
      ref.codonNames(src, codons, names, reinterpret_cast<char*>(want.data()));
      k.codonNames(src, codons, names, reinterpret_cast<char*>(got.data()));
      FUZZ_CHECK(got.bytes == want.bytes);
    }
    for (const auto copy : {&seq::simd::Kernels::complement, &seq::simd::Kernels::reverse,
                            &seq::simd::Kernels::reverseComplement}) {
      Out want(n), got(n);
      (ref.*copy)(src, n, want.data());
      (k.*copy)(src, n, got.data());
      FUZZ_CHECK(got.bytes == want.bytes);
    }
  }
  return 0;
}
