// Bytes from hex, for the tables of base codes and codon numbers in tests.
#pragma once

#include <string>
#include <string_view>

// Bytes written as hex pairs ("24 39 0E 13"); anything else between the
// pairs is skipped.
inline std::string FromHex(std::string_view hex) {
  std::string bytes;
  int digit = -1;
  for (char c : hex) {
    int v = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (v < 0) continue;
    if (digit < 0) {
      digit = v;
    } else {
      bytes += static_cast<char>(digit * 16 + v);
      digit = -1;
    }
  }
  return bytes;
}
