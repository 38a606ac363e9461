// Every kernel of every set this CPU runs, the scalar one included, against
// the rules (tests/common/kernel_rules.h) on the same bytes, by the kernel
// comparison rule (tests/common/kernel_oracle.h): equal results, equal
// bytes where a kernel defines them, and nothing written past the end.
// Every row of the kernel table is checked, so a new kernel is fuzzed once
// it has its row. The first input byte shifts the source, so the fuzzer also
// moves the data across vector boundaries. A compiled set this CPU lacks is
// named once on standard error.
#include <cstdint>
#include <cstdio>

#include "fuzz_support.h"
#include "sequence/core/simd/kernels.h"
#include "tests/common/kernel_oracle.h"
#include "tests/common/kernel_rules.h"
#include "tests/common/kernel_sets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto sets = kernel_sets::Running("fuzz_kernels");
  fuzz::Input input(data, size);
  const std::size_t shift = input.Byte() % 64;
  fuzz::Bytes buffer = input.Rest();
  // The source starts shift bytes into its own exactly-sized buffer.
  buffer.insert(buffer.begin(), shift, 'A');
  const std::uint8_t* src = buffer.data() + shift;
  const std::size_t n = buffer.size() - shift;
  static const kernel_oracle::ReferenceNames referenceNames;
  const kernel_oracle::NameTables names = referenceNames.Tables();
  kernel_oracle::Outputs o;

  for (const seq::simd::Kernels* k : sets)
    seq::simd::ForEachKernel([&](const auto& row) {
      FUZZ_CHECK(kernel_oracle::SameAsReference(row, kernel_rules::kRules, *k, src, n, 0, o, names));
    });
  return 0;
}
