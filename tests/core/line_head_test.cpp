// The codon functions split a long input at its first 64-byte line boundary
// (line_head.h): the results and failures must not depend on where the
// input lies, so each is compared with the same input on a line start,
// where no split is made, at every offset within a line.
#include "sequence/core/line_head.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bytes.h"
#include "sequence/core/codon_numbers.h"
#include "sequence/core/letter_codons.h"
#include "sequence/core/translate.h"

namespace {

using testing_bytes::Bytes;

TEST(LineHead, EndsOnALineBoundaryInWholeUnits) {
  alignas(64) static std::uint8_t line[3 * seq::kLineBytes];
  for (const std::size_t unit : {1u, 3u})
    for (std::size_t at = 0; at < seq::kLineBytes; ++at) {
      const std::size_t head = seq::LineHead(line + at, seq::kLineHeadFrom, unit);
      EXPECT_EQ(head % unit, 0u) << at;
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(line + at + head) % seq::kLineBytes, 0u) << at;
      EXPECT_LT(head, unit * seq::kLineBytes) << at;
      EXPECT_EQ(seq::LineHead(line + at, seq::kLineHeadFrom - 1, unit), 0u) << "too short to split";
    }
}

TEST(LineHead, PiecesCoverTheInputFromTheHeadOn) {
  alignas(64) static std::uint8_t line[4 * seq::kLineHeadFrom];
  // first: the first piece's length; the pieces after it are each piece
  // bytes, the last one what is left.
  const struct {
    std::size_t at, n, unit, piece, stopAfter;  // stopAfter: the run that returns false (0: none)
    std::size_t first;
  } cases[] = {
      {5, seq::kLineHeadFrom - 1, 1, SIZE_MAX, 0, seq::kLineHeadFrom - 1},  // too short: one piece
      {0, seq::kLineHeadFrom, 3, SIZE_MAX, 0, seq::kLineHeadFrom},          // on a line already: one piece
      {5, seq::kLineHeadFrom, 1, SIZE_MAX, 0, 59},                          // the head to the line at 64, the rest
      {7, seq::kLineHeadFrom + 2, 3, SIZE_MAX, 0, 57},
      {7, 3 * seq::kLineHeadFrom + 1, 3, 999, 0, 57},  // the head, then whole pieces and a short one
      {8, seq::kLineHeadFrom, 3, 999, 0, 120},         // 56 bytes to a line are no whole codons; 120 are
      {7, seq::kLineHeadFrom, 3, 42, 0, 42},           // a piece shorter than the head: no head
      {7, 3 * seq::kLineHeadFrom, 3, 999, 2, 57},
      {0, 0, 1, SIZE_MAX, 0, 0},
  };
  for (const auto& c : cases) {
    std::vector<std::pair<std::size_t, std::size_t>> pieces;
    const bool all = seq::InLinePieces(line + c.at, c.n, c.unit, c.piece, [&](std::size_t at, std::size_t len) {
      pieces.emplace_back(at, len);
      return pieces.size() != c.stopAfter;
    });
    const std::string what = std::to_string(c.at) + "+" + std::to_string(c.n) + "/" + std::to_string(c.piece);
    EXPECT_EQ(all, c.stopAfter == 0) << what;
    ASSERT_FALSE(c.n != 0 && pieces.empty()) << what;
    std::size_t end = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      EXPECT_EQ(pieces[i].first, end) << what << ", piece " << i;
      const std::size_t want = i == 0 ? c.first : std::min(c.piece, c.n - end);
      EXPECT_EQ(pieces[i].second, want) << what << ", piece " << i;
      end += pieces[i].second;
    }
    if (c.stopAfter != 0) {
      EXPECT_EQ(pieces.size(), c.stopAfter) << what;
    }
    else EXPECT_EQ(end, c.n) << what;
  }
}

// A function of the input bytes at src, its output bytes and what it
// returned, as one string.
using CodonRun = std::function<std::string(const std::uint8_t* src, std::size_t n)>;

std::string Names(const char* out, std::int32_t codons) {
  return std::to_string(codons) + ":" + std::string(out, 3 * static_cast<std::size_t>(std::max(codons, 0)));
}

TEST(LineHead, CodonResultsDoNotDependOnTheInputsPlace) {
  // Letters with some ambiguity, their codes, and a text with one letter the
  // rule rejects early (within any head) or late.
  std::mt19937 rng(5);
  std::string letters;
  for (std::size_t i = 0; i < seq::kLineHeadFrom + 300; ++i) letters += "ACGTACGTACGTRYN-"[rng() % 16];
  const Bytes text(letters.begin(), letters.end()), codes = testing_bytes::CodesOf(letters);
  Bytes earlyReject = text, lateReject = text;
  earlyReject[40] = 'x';
  lateReject[lateReject.size() - 70] = '!';

  const auto numbers = [](const std::uint8_t* src, std::size_t n) {
    std::string out(n, '\0');
    seq::SeqNumsToNum3s(src, static_cast<std::int32_t>(n), reinterpret_cast<std::uint8_t*>(out.data()), true);
    return out;
  };
  const auto names = [](std::int32_t offset) {
    return [offset](const std::uint8_t* src, std::size_t n) {
      std::string out(n, '\0');
      return Names(out.data(), seq::NumsToAmi(src, static_cast<std::int32_t>(n), offset, seq::CodonTable::kStandard, out.data()));
    };
  };
  const auto letterNames = [](std::int32_t offset) {
    return [offset](const std::uint8_t* src, std::size_t n) {
      std::string out(n, '\0');
      return Names(out.data(), seq::SeqCharsToAmi(src, static_cast<std::int32_t>(n), offset, seq::CodonTable::kOrf, out.data()));
    };
  };
  const struct {
    const char* what;
    const Bytes* input;
    CodonRun run;
  } cases[] = {
      {"codon numbers", &codes, numbers},
      {"names from codes", &codes, names(0)},
      {"names from codes, offset 2", &codes, names(2)},
      {"names from letters", &text, letterNames(0)},
      {"names from letters, offset 1", &text, letterNames(1)},
      {"a rejected letter in the head", &earlyReject, letterNames(0)},
      {"a rejected letter after it", &lateReject, letterNames(0)},
  };
  for (const auto& c : cases)
    for (const std::size_t n : {seq::kLineHeadFrom - 1, seq::kLineHeadFrom, seq::kLineHeadFrom + 1,
                                seq::kLineHeadFrom + 2, c.input->size()}) {
      alignas(64) static std::uint8_t placed[2 * seq::kLineHeadFrom + 2 * seq::kLineBytes];
      std::memcpy(placed, c.input->data(), n);
      const std::string whole = c.run(placed, n);
      for (std::size_t at = 1; at < seq::kLineBytes; ++at) {
        std::memcpy(placed + at, c.input->data(), n);
        EXPECT_EQ(c.run(placed + at, n), whole) << c.what << ", " << n << " bytes at " << at << " past a line";
      }
    }
}

}  // namespace
