#include "frame/host_string.h"

#include <utility>

#include "frame/callbacks.h"

namespace frame {
namespace {

constinit BoundCallback<host::BuildString> g_buildString;

constexpr char kEmptyText[1] = {'\0'};

}  // namespace

ByteView ReadHostString(host::String handle) noexcept {
  if (handle == nullptr || handle->buffer == nullptr || handle->length <= 0 ||
      !std::in_range<std::int32_t>(handle->length)) {
    return ByteView{reinterpret_cast<const std::uint8_t*>(kEmptyText), 0};
  }
  return ByteView{reinterpret_cast<const std::uint8_t*>(handle->buffer) + host::kTextOffset,
                  static_cast<std::size_t>(handle->length)};
}

host::String BuildString(const void* bytes, std::size_t length) noexcept {
  // Never cut a length down to the host's 32 bits: a result the host cannot
  // hold is the empty string instead.
  if (!std::in_range<std::int32_t>(length)) {
    bytes = kEmptyText;
    length = 0;
  }
  return g_buildString.Call(bytes, static_cast<std::int32_t>(length));
}

host::String EmptyString() noexcept { return BuildString(kEmptyText, 0); }

}  // namespace frame
