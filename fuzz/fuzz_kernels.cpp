// Every vector kernel against the scalar reference on the same bytes, by the
// kernel comparison rule (tests/common/kernel_oracle.h): equal results,
// equal bytes where a kernel defines them, and nothing written past the end.
// Every row of the kernel table is checked, so a new kernel is fuzzed once
// it has its row. The first input byte shifts the source, so the fuzzer also
// moves the data across vector boundaries.
#include <cstdint>

#include "fuzz_support.h"
#include "sequence/core/simd/kernels.h"
#include "tests/common/kernel_oracle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  const std::size_t shift = input.Byte() % 64;
  fuzz::Bytes buffer = input.Rest();
  // The source starts shift bytes into its own exactly-sized buffer.
  buffer.insert(buffer.begin(), shift, 'A');
  const std::uint8_t* src = buffer.data() + shift;
  const std::size_t n = buffer.size() - shift;
  const seq::simd::Kernels& ref = seq::simd::kScalar;
  static const kernel_oracle::ReferenceNames referenceNames;
  const kernel_oracle::NameTables names = referenceNames.Tables();
  kernel_oracle::Outputs o;

  std::size_t count = 0;
  const seq::simd::Kernels* const* kernels = seq::simd::Available(&count);
  for (std::size_t i = 0; i + 1 < count; ++i) {
    const seq::simd::Kernels& k = *kernels[i];
    seq::simd::ForEachKernel(
        [&](const auto& row) { FUZZ_CHECK(kernel_oracle::SameAsReference(row, ref, k, src, n, 0, o, names)); });
    // charsToNums also leaves every byte from where it stops untouched.
    o.Reset(0, n);
    const std::size_t stop = ref.charsToNums(src, n, o.want());
    FUZZ_CHECK(k.charsToNums(src, n, o.got()) == stop && o.SameWithGuard());
  }
  return 0;
}
