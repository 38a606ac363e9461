// Letter conversion both ways against the byte-at-a-time rules, and the
// round trips between letters, codes and the DNA filter.
#include <cstdint>

#include "fuzz_support.h"
#include "sequence/core/alphabet.h"
#include "sequence/core/convert.h"
#include "sequence/core/filters.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  const fuzz::Bytes text = input.Rest();
  const std::size_t n = text.size();
  const auto count = static_cast<std::int32_t>(n);
  constexpr std::uint8_t kUntouched = 0xEE;

  // SeqCharsToNums: the codes of the bytes before the first rejected one,
  // and nothing after it.
  fuzz::Bytes codes(n, kUntouched);
  const bool ok = seq::SeqCharsToNums(text.data(), count, codes.data());
  std::size_t i = 0;
  while (i < n && seq::LetterToCode(text[i]) != 0) ++i;
  FUZZ_CHECK(ok == (i == n));
  for (std::size_t k = 0; k < n; ++k) FUZZ_CHECK(codes[k] == (k < i ? seq::LetterToCode(text[k]) : kUntouched));

  // SeqNumsToChars on the raw bytes: accepted exactly when all lie in 1..15.
  fuzz::Bytes letters(n);
  bool valid = true;
  for (const std::uint8_t b : text) valid = valid && b >= 1 && b <= 15;
  const bool lettersOk = seq::SeqNumsToChars(text.data(), n, letters.data());
  FUZZ_CHECK(lettersOk == valid);
  if (valid)
    for (std::size_t k = 0; k < n; ++k) FUZZ_CHECK(letters[k] == static_cast<std::uint8_t>(seq::kCodeToLetter[text[k]]));

  // Filtered text converts whole; codes to letters and back is the identity.
  fuzz::Bytes kept(n);
  kept.resize(seq::DnaFilter(text.data(), n, kept.data()));
  fuzz::Bytes keptCodes(kept.size());
  FUZZ_CHECK(seq::SeqCharsToNums(kept.data(), static_cast<std::int32_t>(kept.size()), keptCodes.data()));
  fuzz::Bytes back(kept.size());
  FUZZ_CHECK(seq::SeqNumsToChars(keptCodes.data(), keptCodes.size(), back.data()));
  fuzz::Bytes again(back.size());
  FUZZ_CHECK(seq::SeqCharsToNums(back.data(), static_cast<std::int32_t>(back.size()), again.data()));
  FUZZ_CHECK(again == keptCodes);

  fuzz::Bytes lowered(n);
  FUZZ_CHECK(seq::LetterFilter(text.data(), n, lowered.data()) <= n);
  const seq::BaseCounts counts = seq::CountBases(text.data(), n);
  FUZZ_CHECK(static_cast<std::size_t>(counts.a) + static_cast<std::size_t>(counts.c) +
                 static_cast<std::size_t>(counts.g) + static_cast<std::size_t>(counts.t) +
                 static_cast<std::size_t>(counts.other) == n);
  return 0;
}
