/*
 * Gives the host two text filters and a base count: the filters run inside StringMethod, which
 * supplies the scratch buffer and builds the result, while the count writes straight through the
 * caller's pointers.
 */
#include "frame/host_string.h"
#include "sequence/core/filters.h"
#include "sequence/methods.h"
#include "sequence/string_method.h"

namespace gelvo {

host::String HOST_ENTRY DNASequenceFilter(host::String inText) noexcept {
  return StringMethod(inText, [](frame::ByteView text, std::uint8_t* out) {
    // The optional always holds a count, even 0, so only a failed scratch allocation leads to the
    // fallback.
    return std::optional<std::size_t>(seq::DnaFilter(text.data, text.size, out));
  });
}

host::String HOST_ENTRY VyrSequenceFilter(host::String inText) noexcept {
  return StringMethod(inText, [](frame::ByteView text, std::uint8_t* out) {
    return std::optional<std::size_t>(seq::LetterFilter(text.data, text.size, out));
  });
}

void HOST_ENTRY DNAGetSequenceInfo(host::String inText, std::int32_t* outA, std::int32_t* outC,
                                   std::int32_t* outG, std::int32_t* outT,
                                   std::int32_t* outOther) noexcept {
  std::int32_t* const counters[5] = {outA, outC, outG, outT, outOther};
  // Every counter is zeroed before any is added to, so a variable passed for
  // two counters ends with the sum of both.
  for (std::int32_t* counter : counters)
    if (counter != nullptr) *counter = 0;
  const frame::ByteView text = frame::ReadHostString(inText);
  const seq::BaseCounts counts = seq::CountBases(text.data, text.size);
  // Must keep the order of counters, since the loop pairs both arrays by index.
  const std::int32_t values[5] = {counts.a, counts.c, counts.g, counts.t, counts.other};
  // With one variable passed as outA and outC, counts of 2 and 3 leave 5 in it.
  for (int i = 0; i < 5; ++i)
    if (counters[i] != nullptr) *counters[i] += values[i];
}

}  // namespace gelvo
