// A host emulator: plays the host's side of the plug-in interface. It hands
// a plug-in a callback resolver, records everything the plug-in registers,
// makes host strings, and calls registered methods with typed arguments.
//
// The resolver the host passes is a plain function, so one Host is current
// at a time; constructing a Host makes it current. The callbacks may be
// called from several threads at once (a plug-in's methods are); the host
// locks its own records for them.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "emulator/call_shape.h"
#include "emulator/declaration.h"
#include "frame/host_abi.h"

namespace emu {

// The call shapes Host::Call can call, as function types: what a
// declaration's parameters and result are, a Graphics extension method's
// object first. A method of any other shape is refused when it is called;
// tests check at compile time that every method of our plug-ins has one
// (HasCallShape).
template <class... Fn>
struct CallShapeList {};
using CallShapes = CallShapeList<shape::S(shape::S), void(shape::S, shape::R, shape::R, shape::R, shape::R, shape::R),
                                 shape::I(shape::S, shape::S, shape::I, shape::I), shape::I(shape::I),
                                 shape::S(shape::S, shape::I), shape::S(shape::I, shape::I, shape::I),
                                 void(shape::O, shape::I, shape::I, shape::I, shape::I), shape::I()>;

// Whether function type Fn is one of a list's shapes, and whether a
// function (noexcept or not) has one of the CallShapes.
template <class Fn, class... Shape>
constexpr bool InShapeList(CallShapeList<Shape...>) noexcept {
  return (std::is_same_v<Fn, Shape> || ...);
}
template <class R, class... A>
constexpr bool HasCallShape(R (*)(A...)) noexcept {
  return InShapeList<R(A...)>(CallShapes{});
}
template <class R, class... A>
constexpr bool HasCallShape(R (*)(A...) noexcept) noexcept {
  return InShapeList<R(A...)>(CallShapes{});
}

struct RegisteredMethod {
  const host::MethodDefinition* record = nullptr;  // as handed over
  host::MethodDefinition copy{};                   // its words at registration
  std::string declarationText;
  std::optional<Declaration> declaration;          // nullopt if it did not parse
};

struct RegisteredClassExtension {
  const host::ClassExtensionDefinition* record = nullptr;
  host::ClassExtensionDefinition copy{};
  std::string className;
  std::vector<RegisteredMethod> methods;
};

// One argument of a method call.
struct Arg {
  std::variant<host::String, std::int32_t, std::int32_t*, host::Object> value;
  static Arg Str(host::String s) { return Arg{s}; }
  static Arg Int(std::int32_t i) { return Arg{i}; }
  static Arg Ref(std::int32_t* p) { return Arg{p}; }
  static Arg Obj(host::Object o) { return Arg{o}; }
};

// What a call returned: nothing, an Integer or a host string (null allowed).
struct CallResult {
  enum class Kind { kNone, kInteger, kString } kind = Kind::kNone;
  std::int32_t integer = 0;
  host::String string = nullptr;
};

// One REALBuildString call as the plug-in made it.
struct BuildStringCall {
  bool nullBytes = false;
  std::int32_t length = 0;
};

class Host {
 public:
  Host();
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // The host currently answering callbacks, or null.
  static Host* Current();
  // True while the plug-in's own code runs on this thread, outside any
  // callback into the host (tests that make allocations fail target the
  // plug-in's allocations alone).
  static bool InPluginCode();

  // The resolver to hand to REALPluginMain.
  host::Resolver resolver() const;

  // Takes a callback away from the resolver (it then answers null); named
  // by its definition in host_abi.h, host.Remove<host::BuildString>().
  void Remove(std::string_view callback);
  template <class Callback>
  void Remove() {
    Remove(Callback::kName);
  }

  // Calls a plug-in's entry with this host's resolver.
  void Load(host::PluginMainFn entry);

  // The longest string REALBuildString makes; it answers null beyond, as
  // it does when memory runs out.
  static constexpr std::size_t kMaxStringBytes = std::size_t{1} << 30;

  // A new host string holding a copy of the bytes; lives as long as the host.
  host::String MakeString(std::string_view bytes);
  // How many strings the host holds, and dropping the newest down to a
  // count (for long runs that would otherwise keep every result).
  std::size_t StringCount() const;
  void DropStringsAfter(std::size_t count);
  // A new Integer cell for a ByRef parameter; lives as long as the host.
  std::int32_t* MakeCell(std::int32_t value);
  // The bytes of a host string; nullopt for a null handle.
  static std::optional<std::string> Text(host::String s);

  // What the plug-in did.
  const std::vector<std::string>& events() const { return events_; }
  // (deques: a record stays where it is while the plug-in registers more,
  // even from inside a method the host is calling)
  const std::deque<RegisteredMethod>& methods() const { return methods_; }
  const std::deque<RegisteredClassExtension>& extensions() const { return extensions_; }
  const std::vector<BuildStringCall>& buildStringCalls() const { return buildStringCalls_; }
  int Lookups(std::string_view name) const;
  template <class Callback>
  int Lookups() const {
    return Lookups(Callback::kName);
  }
  int VersionCalls() const { return versionCalls_; }

  // The global method registered under a name, or null.
  const RegisteredMethod* Find(std::string_view name) const;
  // The extension method of a class registered under a name, or null.
  const RegisteredMethod* FindExtension(std::string_view className, std::string_view name) const;

  // Calls a registered method with arguments that match its declaration.
  // Extension methods take their object first, as the host passes it.
  // Returns an error text instead when the arguments do not fit.
  std::variant<CallResult, std::string> Call(const RegisteredMethod& method, const std::vector<Arg>& args,
                                             const host::Object* self = nullptr) const;
  // Call by global name; aborts the call with an error text if unknown.
  std::variant<CallResult, std::string> Call(std::string_view name, const std::vector<Arg>& args) const;

  // What REALGraphicsDC answers for a Graphics object (null by default).
  std::function<void*(host::Object)> graphicsDC;

 private:
  friend struct Callbacks;
  host::String MakeStringLocked(std::string_view bytes);
  mutable std::mutex mutex_;  // guards everything below
  std::set<std::string, std::less<>> removed_;
  std::map<std::string, int, std::less<>> lookups_;
  std::vector<std::string> events_;
  std::deque<RegisteredMethod> methods_;
  std::deque<RegisteredClassExtension> extensions_;
  std::vector<BuildStringCall> buildStringCalls_;
  int versionCalls_ = 0;
  struct OwnedString {
    host::StringRecord record{};
    std::unique_ptr<char[]> buffer;
  };
  std::deque<OwnedString> strings_;
  std::deque<std::int32_t> cells_;
};

}  // namespace emu
