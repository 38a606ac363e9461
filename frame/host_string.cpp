#include "frame/host_string.h"

#include "frame/callbacks.h"

namespace frame {
namespace {

BoundCallback<host::BuildStringFn> g_buildString{"REALBuildString"};

constexpr char kEmptyText[1] = {'\0'};

}  // namespace

ByteView ReadHostString(host::String handle) noexcept {
  if (handle == nullptr || handle->buffer == nullptr || handle->length <= 0) {
    return ByteView{reinterpret_cast<const std::uint8_t*>(kEmptyText), 0};
  }
  return ByteView{reinterpret_cast<const std::uint8_t*>(handle->buffer) + 1,
                  static_cast<std::size_t>(handle->length)};
}

host::String BuildString(const void* bytes, std::size_t length) noexcept {
  const auto fn = g_buildString.Get();
  if (fn == nullptr) return nullptr;
  return fn(bytes, static_cast<std::int32_t>(length));
}

host::String EmptyString() noexcept { return BuildString(kEmptyText, 0); }

}  // namespace frame
