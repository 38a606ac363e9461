// Small helpers shared by the core tests: byte vectors from literals and
// letters, and printing them in hex for failure messages.
#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "sequence/core/alphabet.h"

namespace testing_bytes {

using Bytes = std::vector<std::uint8_t>;

inline Bytes Of(std::initializer_list<int> values) {
  Bytes out;
  for (const int v : values) out.push_back(static_cast<std::uint8_t>(v));
  return out;
}

inline Bytes OfText(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Base codes of a text of valid letters, by the letter rule.
inline Bytes CodesOf(std::string_view letters) {
  Bytes out;
  for (const char c : letters) out.push_back(seq::LetterToCode(static_cast<unsigned char>(c)));
  return out;
}

inline std::string ToHex(const Bytes& bytes) {
  std::string out;
  char cell[4];
  for (const std::uint8_t b : bytes) {
    std::snprintf(cell, sizeof cell, "%02X ", b);
    out += cell;
  }
  return out;
}

inline Bytes Random(std::mt19937& rng, std::size_t n, int lo = 0, int hi = 255) {
  std::uniform_int_distribution<int> dist(lo, hi);
  Bytes out(n);
  for (auto& b : out) b = static_cast<std::uint8_t>(dist(rng));
  return out;
}

}  // namespace testing_bytes
