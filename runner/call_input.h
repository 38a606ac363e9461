// The words of a call's arguments made into values: Integers, and String
// bytes from text, hex:, file:, - (standard input), null: or text:.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "emulator/host.h"

namespace runner {

// The most that file:PATH and - read; more is refused, so that /dev/zero or
// an endless stream stops with a message rather than filling memory.
inline constexpr std::size_t kInputLimit = std::size_t{64} << 20;
inline constexpr const char kInputLimitText[] = "64 MiB";

// Decimal (010 is ten, not octal eight), or hex after 0x, with an optional
// sign, within 32 bits; `name` is the parameter, for the message.
std::int32_t ParseInteger(const std::string& word, const std::string& name);

// A new host string from an argument word (null for null:).
host::String ParseString(emu::Host& host, const std::string& word, const std::string& name);

// The bytes of hex: text: pairs of digits, spaces, colons and line breaks
// between them allowed.
std::string FromHex(const std::string& hex, const std::string& name);

}  // namespace runner
