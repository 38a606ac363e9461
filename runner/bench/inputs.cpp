#include "runner/bench/inputs.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "runner/plugin_profile.h"

namespace runner::bench {
namespace {

// The bases of `text` (n bytes, already random) laid out as a record:
// FASTA, a header line then 60 bases a line; GenBank, lines of the number
// of their first base in nine columns, then six groups of ten lower-case
// bases, each after a space. Cut at n bytes.
void LayOut(InputKind kind, std::size_t n, char* text) {
  const std::string bases(text, n);
  std::string out;
  out.reserve(n + 80);
  std::size_t next = 0;
  if (kind == InputKind::kFasta) {
    out = ">bench sequence\n";
    while (out.size() < n) {
      out.append(bases, next % n, 60);
      out += '\n';
      next += 60;
    }
  } else {
    char number[16];
    while (out.size() < n) {
      std::snprintf(number, sizeof number, "%9zu", next + 1);
      out += number;
      for (int group = 0; group < 6; ++group, next += 10) {
        out += ' ';
        for (std::size_t i = 0; i < 10; ++i) out += static_cast<char>(bases[(next + i) % n] | 0x20);
      }
      out += '\n';
    }
  }
  std::memcpy(text, out.data(), n);
}

// Writes n bytes of sequence text of a kind.
void MakeText(InputKind kind, std::size_t n, std::uint32_t seed, char* text) {
  std::mt19937 rng(seed * 7919u + static_cast<std::uint32_t>(kind) * 104729u + static_cast<std::uint32_t>(n));
  const char* bases = kind == InputKind::kLower ? "acgt" : "ACGT";
  for (std::size_t i = 0; i < n; i += 16) {
    std::uint32_t r = static_cast<std::uint32_t>(rng());
    for (std::size_t j = i; j < std::min(n, i + 16); ++j, r >>= 2) text[j] = bases[r & 3u];
  }
  if (kind == InputKind::kIupac) {
    // 5% of the positions: an ambiguity letter or a gap.
    static constexpr char kOthers[] = "RYSWKMBDHVN-";
    std::uniform_int_distribution<std::size_t> position(0, n - 1);
    for (std::size_t k = 0; k < n / 20; ++k) text[position(rng)] = kOthers[rng() % 12];
  }
  if (kind == InputKind::kFasta || kind == InputKind::kGenbank) LayOut(kind, n, text);
  if (kind == InputKind::kNRich) {
    // Runs of N of 1 to 100 kb, about 30% of the positions: the gaps between
    // runs average 7/3 of the runs' mean length.
    std::uniform_int_distribution<std::size_t> run(1, 100000);
    std::uniform_int_distribution<std::size_t> gap(0, 233333);
    for (std::size_t p = gap(rng); p < n; p += gap(rng)) {
      const std::size_t end = std::min(n, p + run(rng));
      std::fill(text + p, text + end, 'N');
      p = end;
    }
  }
}

}  // namespace

const char* KindName(InputKind kind) { return kKindNames[static_cast<int>(kind)]; }

void MakeInput(InputKind kind, bool codes, std::uint32_t seed, Input& input) {
  MakeText(kind, input.size(), seed, input.bytes());
  if (!codes) return;
  char* p = input.bytes();
  for (std::size_t i = 0; i < input.size(); ++i)
    p[i] = static_cast<char>(BaseCode(static_cast<unsigned char>(p[i])));
}

}  // namespace runner::bench
