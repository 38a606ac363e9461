// Calling a plug-in function by the shape of its declaration: the host
// values a parameter or result can be, the letter each has in
// Declaration::Shape() ("SI:S" for a String and an Integer giving a String),
// and the function type a shape is called through. The emulator's host and
// the benchmark's host both name their shapes by these types, so a shape's
// letters are written once, here.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "frame/host_abi.h"

namespace emu::shape {

using S = host::String;
using I = std::int32_t;
using R = std::int32_t*;  // a ByRef Integer
using O = host::Object;

// The letter of a value type.
template <class T>
constexpr char Letter() noexcept {
  if constexpr (std::is_same_v<T, S>) return 'S';
  else if constexpr (std::is_same_v<T, I>) return 'I';
  else if constexpr (std::is_same_v<T, R>) return 'R';
  else {
    static_assert(std::is_same_v<T, O>, "a host value is a String, an Integer, a ByRef Integer or an object");
    return 'O';
  }
}

// The shape of a function taking A... and giving Result, as Shape() spells it.
template <class Result, class... A>
std::string Of() {
  std::string shape = {Letter<A>()...};
  shape += ':';
  if constexpr (!std::is_void_v<Result>) shape += Letter<Result>();
  return shape;
}

// A registered function's address as a function of that shape.
template <class Result, class... A>
auto As(const void* function) noexcept {
  using Fn = Result(HOST_CDECL*)(A...);
  return reinterpret_cast<Fn>(const_cast<void*>(function));
}

}  // namespace emu::shape
