// Translation at any int32 offset against the two-step rule worked out apart
// from the product (exact lookup of whole bytes, then the name every reading
// of the low nibbles shares, tests/common/translation_oracle.h), into an
// output of exactly max(0, n - offset) bytes (none for a negative offset).
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "fuzz_support.h"
#include "sequence/core/alphabet.h"
#include "sequence/core/codon_tables.h"
#include "sequence/core/translate.h"
#include "tests/common/translation_oracle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  const std::uint8_t mode = input.Byte();
  const std::int32_t raw = input.Int32();
  const fuzz::Bytes codes = input.Rest();
  const auto n = static_cast<std::int32_t>(codes.size());
  // Mostly small offsets, sometimes any int32.
  const std::int32_t offset = mode & 1 ? raw : raw % 8;

  // A negative offset gives nothing, so it gets no room at all.
  const std::int64_t room = offset < 0 ? 0 : std::max<std::int64_t>(0, std::int64_t{n} - offset);
  static const reference::Resolved resolved;
  std::int32_t counts[2] = {};
  for (const bool orf : {false, true}) {
    const auto table = orf ? seq::CodonTable::kOrf : seq::CodonTable::kStandard;
    std::vector<char> out(static_cast<std::size_t>(room));
    const std::int32_t count = seq::NumsToAmi(codes.data(), n, offset, table, out.data());
    const std::int64_t expected = room < 3 ? 0 : room / 3;
    FUZZ_CHECK(count == expected);
    for (std::int32_t c = 0; c < count; ++c) {
      const std::uint8_t* codon = codes.data() + offset + 3 * c;
      FUZZ_CHECK(std::memcmp(out.data() + 3 * c, reference::TwoStep(resolved, codon[0], codon[1], codon[2], table).c, 3) == 0);
    }
    counts[orf] = count;
  }
  FUZZ_CHECK(counts[0] == counts[1]);
  return 0;
}
