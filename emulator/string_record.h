// Host string records as the host lays them out: a header byte, then the
// text, read by the length word. The emulator's host, the benchmark's host
// and the fuzzers build and read their strings here.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#include "frame/host_abi.h"

namespace emu {

// Fills record over buffer, which has room for host::kTextOffset bytes and
// then length bytes of text: the header byte, a copy of the text (none when
// text is null: the caller writes it) and the record's words.
inline host::String FillRecord(host::StringRecord& record, char* buffer, const void* text, std::size_t length) noexcept {
  buffer[0] = '\x01';
  if (text != nullptr && length != 0) std::memcpy(buffer + host::kTextOffset, text, length);
  record.reserved0 = 1;
  record.buffer = buffer;
  record.reserved2 = 0;
  record.length = static_cast<host::Word>(length);
  return &record;
}

// The text of a record filled above (or by any host keeping the layout);
// empty for a null handle or a length of 0 or less.
inline std::string_view TextOf(host::String s) noexcept {
  if (s == nullptr || s->length <= 0) return {};
  return {s->buffer + host::kTextOffset, static_cast<std::size_t>(s->length)};
}

}  // namespace emu
