// Text to codon numbers and to amino-acid names a piece at a time, against
// converting the whole text first and working on its codes: the same bytes,
// the same rejection, at any piece size, offset and place of a rejected
// byte. Each output has exactly the room the methods give it, so the
// sanitizers see a write past it.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "sequence/core/codon_numbers.h"
#include "sequence/core/convert.h"
#include "sequence/core/letter_codons.h"
#include "sequence/core/translate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  const std::uint8_t mode = input.Byte();
  const std::size_t piece = 3 + input.Byte() % 64;
  const std::int32_t raw = input.Int32();
  fuzz::Bytes text = input.Rest();
  // Mostly letters the rule accepts, so that the pieces after the first are
  // reached; bit 1 keeps the raw bytes, so a rejected one can sit anywhere.
  if ((mode & 2) == 0) {
    static constexpr char kLetters[] = "ACGTacgtuNRYSWKMBDHVn-";
    for (std::uint8_t& b : text)
      if (b != 'E') b = static_cast<std::uint8_t>(kLetters[b % (sizeof kLetters - 1)]);
  }
  const auto n = static_cast<std::int32_t>(text.size());
  const std::int32_t offset = mode & 1 ? raw : raw % 8;

  fuzz::Bytes codes(text.size());
  const bool accepted = seq::SeqCharsToNums(text.data(), n, codes.data());

  fuzz::Bytes whole(text.size()), pieced(text.size());
  if (accepted) seq::SeqNumsToNum3s(codes.data(), n, whole.data(), true);
  const bool piecedOk = seq::SeqCharsToNum3s(text.data(), n, pieced.data(), piece);
  FUZZ_CHECK(piecedOk == accepted);
  if (accepted) FUZZ_CHECK(whole == pieced);

  const std::int64_t room = offset < 0 ? 0 : std::max<std::int64_t>(0, std::int64_t{n} - offset);
  for (const seq::CodonTable table : {seq::CodonTable::kStandard, seq::CodonTable::kOrf}) {
    std::vector<char> wholeNames(static_cast<std::size_t>(room)), piecedNames(static_cast<std::size_t>(room));
    const std::int32_t expected = accepted ? seq::NumsToAmi(codes.data(), n, offset, table, wholeNames.data()) : -1;
    const std::int32_t got = seq::SeqCharsToAmi(text.data(), n, offset, table, piecedNames.data(), piece);
    FUZZ_CHECK(got == expected);
    if (got > 0) FUZZ_CHECK(std::memcmp(wholeNames.data(), piecedNames.data(), 3 * static_cast<std::size_t>(got)) == 0);
  }
  return 0;
}
