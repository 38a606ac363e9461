// The graphics plug-in's methods, one row each, in the order the host
// receives them: the two methods of the Graphics class extension, then the
// three globals. Each row holds the function, where the method goes and its
// declaration. The host's records and the class extension are laid out from
// these rows at compile time (method_table.cpp); kMethods carries everything
// but the function, for tests and tools.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vyr {

// Where a method is registered: as a method of the host's Graphics class
// (the host passes the object first) or as a global.
enum class Where : std::uint8_t { kGraphicsClass, kGlobal };

// ROW(function, where, declaration)
#define VYR_METHOD_ROWS(ROW)                                                                                        \
  ROW(VyrInvertRect, kGraphicsClass,                                                                                \
      "InvertRect(inX As Integer, inY As Integer, inWidth As Integer, inHeight As Integer)")                       \
  ROW(VyrHiliteRect, kGraphicsClass,                                                                                \
      "HiliteRect(inX As Integer, inY As Integer, inWidth As Integer, inHeight As Integer)")                       \
  ROW(VyrInvertRect, kGlobal,                                                                                       \
      "VyrInvertRect(G As Graphics, inX As Integer, inY As Integer, inWidth As Integer, inHeight As Integer)")     \
  ROW(VyrHiliteRect, kGlobal,                                                                                       \
      "VyrHiliteRect(G As Graphics, inX As Integer, inY As Integer, inWidth As Integer, inHeight As Integer)")     \
  ROW(VyrUpdateMenu, kGlobal, "VyrUpdateMenu() As Integer")

// A row without its function.
struct MethodInfo {
  std::string_view function;
  const char* declaration;
  Where where;
};

#define VYR_METHOD_INFO(function, where, declaration) MethodInfo{#function, declaration, Where::where},
inline constexpr MethodInfo kMethods[] = {VYR_METHOD_ROWS(VYR_METHOD_INFO)};
#undef VYR_METHOD_INFO

inline constexpr std::size_t kMethodCount = std::size(kMethods);

// The number of rows registered at `where`.
constexpr std::size_t CountAt(Where where) noexcept {
  std::size_t n = 0;
  for (const MethodInfo& m : kMethods) n += m.where == where ? 1u : 0u;
  return n;
}

// The class's methods come first, then the globals, and every global's
// declaration names its function.
static_assert(
    [] {
      for (std::size_t i = 0; i < kMethodCount; ++i) {
        if (kMethods[i].where != (i < CountAt(Where::kGraphicsClass) ? Where::kGraphicsClass : Where::kGlobal))
          return false;
        const std::string_view d = kMethods[i].declaration;
        const std::string_view f = kMethods[i].function;
        if (kMethods[i].where == Where::kGlobal && (d.substr(0, f.size()) != f || d.substr(f.size(), 1) != "("))
          return false;
      }
      return true;
    }(),
    "the Graphics class's rows come first, and a global's declaration names its function");

}  // namespace vyr
