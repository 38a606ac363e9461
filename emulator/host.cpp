/*
 * Plays the host for a plug-in: Load passes it the resolver, the plug-in looks up callbacks by
 * name, and those callbacks record what it registers in the current Host. Call then checks typed
 * arguments against a method's declaration, finds the matching entry in a table of call shapes,
 * and invokes the function. Callbacks are plain functions, so they reach their Host through
 * g_current, which Load and Call set again before entering the plug-in. A per-thread flag follows
 * each crossing between host and plug-in code. The mutex is not recursive and is not held while a
 * plug-in function runs, because callbacks made from there lock it.
 */
#include "emulator/host.h"

#include "emulator/call_shape.h"
#include "emulator/callback_table.h"
#include "emulator/misaligned_call.h"
#include "emulator/string_record.h"

#include <atomic>
#include <cstring>
#include <tuple>
#include <utility>

namespace emu {
namespace {

std::atomic<Host*> g_current{nullptr};
// One flag per thread, starting false, so a callback on one thread does not change what
// InPluginCode() answers on another.
thread_local bool g_inPlugin = false;

#if HOST_TARGET_IS_WIN32
// Calls into the plug-in take the host's possible stack offsets in turn.
std::atomic<unsigned> g_calls{0};
// The counter modulo the table size walks the offsets in a cycle, so with four of them the calls
// would use entries 0, 1, 2, 3, 0. Relaxed order is enough, as nothing else is read on the
// strength of this count.
int NextMisalignment() {
  return kMisalignments[g_calls.fetch_add(1, std::memory_order_relaxed) % std::size(kMisalignments)];
}
#endif

// Marks where the plug-in's own code runs: from a call into it until it
// calls back into the host, and again after the callback returns.
class PluginCodeScope {
 public:
  // Saves the former value rather than assuming it, so scopes nest: a call sets true, a callback
  // within it false, a method called from that callback true again, and each exit restores the
  // level outside.
  explicit PluginCodeScope(bool inPlugin) : saved_(g_inPlugin) { g_inPlugin = inPlugin; }
  ~PluginCodeScope() { g_inPlugin = saved_; }
  PluginCodeScope(const PluginCodeScope&) = delete;
  PluginCodeScope& operator=(const PluginCodeScope&) = delete;

 private:
  bool saved_;
};

// Declared first in each callback, so it is destroyed last: the lock and local strings are
// released while the thread still counts as host code.
struct InCallbackScope : PluginCodeScope {
  InCallbackScope() : PluginCodeScope(false) {}
};

// Keeps both the plug-in's record address and a copy of its words, so later changes to the record
// do not alter the copy that Call uses. A null record gives an otherwise empty entry, and a
// declaration that does not parse keeps its text for error messages.
RegisteredMethod Describe(const host::MethodDefinition* record) {
  RegisteredMethod m;
  m.record = record;
  if (record == nullptr) return m;
  m.copy = *record;
  if (record->declaration != nullptr) {
    m.declarationText = record->declaration;
    m.declaration = ParseDeclaration(m.declarationText);
  }
  return m;
}

}  // namespace

// The host's callbacks, in the host's calling convention.
struct Callbacks {
  // Each callback answers the plug-in whatever happens in the host: no
  // exception (out of memory included) goes back into plug-in code; a
  // callback that cannot do its work answers null or does nothing.
  static void* HOST_CDECL Resolve(const char* name) noexcept try {
    InCallbackScope scope;
    Host* h = g_current.load();
    if (h == nullptr || name == nullptr) return nullptr;
    const std::string key(name);
    const std::lock_guard lock(h->mutex_);
    // Counted before the check for removed names, so a lookup that is answered with null shows up
    // too.
    ++h->lookups_[key];
    if (h->removed_.count(key) != 0) return nullptr;
    return Lookup(kOffered, name);
  } catch (...) {
    return nullptr;
  }

  static void HOST_CDECL RegisterPluginVersion(std::int32_t version) noexcept try {
    InCallbackScope scope;
    Host& h = *g_current.load();
    const std::lock_guard lock(h.mutex_);
    ++h.versionCalls_;
    h.events_.push_back("RegisterPluginVersion(" + std::to_string(version) + ")");
  } catch (...) {
  }

  static void HOST_CDECL PluginRegisterMethod(const host::MethodDefinition* definition) noexcept try {
    InCallbackScope scope;
    Host& h = *g_current.load();
    const std::lock_guard lock(h.mutex_);
    h.methods_.push_back(Describe(definition));
    const auto& m = h.methods_.back();
    // A parsed declaration is logged by name alone: "VyrUpdateMenu() As Integer" becomes
    // "PluginRegisterMethod(VyrUpdateMenu)". An unparsed one is logged whole.
    h.events_.push_back("PluginRegisterMethod(" + (m.declaration ? m.declaration->name : m.declarationText) + ")");
  } catch (...) {
  }

  static void HOST_CDECL PluginRegisterClassExtension(const host::ClassExtensionDefinition* definition) noexcept try {
    InCallbackScope scope;
    Host& h = *g_current.load();
    const std::lock_guard lock(h.mutex_);
    RegisteredClassExtension e;
    e.record = definition;
    if (definition != nullptr) {
      e.copy = *definition;
      if (definition->className != nullptr) e.className = definition->className;
      // The null test stands in the condition, so a count with no table behind it registers the
      // class without methods.
      for (host::Word i = 0; i < definition->methodCount && definition->methods != nullptr; ++i)
        e.methods.push_back(Describe(&definition->methods[i]));
    }
    // The event must be built before the next line moves e, and className with it, away.
    h.events_.push_back("PluginRegisterClassExtension(" + e.className + ")");
    h.extensions_.push_back(std::move(e));
  } catch (...) {
  }

  static host::String HOST_CDECL BuildString(const void* bytes, std::int32_t length) noexcept try {
    InCallbackScope scope;
    Host& h = *g_current.load();
    const std::lock_guard lock(h.mutex_);
    // Recorded before the checks, so refused requests are listed as well.
    h.buildStringCalls_.push_back(BuildStringCall{bytes == nullptr, length});
    // The sign is tested first, so the cast to size_t only sees lengths of 0 or more. Null bytes
    // with length 0 pass and make an empty string; exactly kMaxStringBytes, 1073741824, is still
    // accepted.
    if (length < 0 || (bytes == nullptr && length != 0) || static_cast<std::size_t>(length) > Host::kMaxStringBytes)
      return nullptr;
    return h.MakeStringLocked(std::string_view(static_cast<const char*>(bytes), static_cast<std::size_t>(length)));
  } catch (...) {
    return nullptr;
  }

  static void* HOST_CDECL GraphicsDC(host::Object graphics) noexcept try {
    InCallbackScope scope;
    Host& h = *g_current.load();
    // Runs without the mutex, so the installed function may itself call Host methods that lock it.
    return h.graphicsDC ? h.graphicsDC(graphics) : nullptr;
  } catch (...) {
    return nullptr;
  }

  // The callbacks the resolver answers for.
  static inline const OfferedCallback kOffered[] = {
      Offer<host::RegisterPluginVersion>(&RegisterPluginVersion),
      Offer<host::PluginRegisterMethod>(&PluginRegisterMethod),
      Offer<host::PluginRegisterClassExtension>(&PluginRegisterClassExtension),
      Offer<host::BuildString>(&BuildString),
      Offer<host::GraphicsDC>(&GraphicsDC),
  };
};

Host::Host() { g_current = this; }

Host::~Host() {
  Host* self = this;
  // Clears the pointer only if it still names this host. If A and then B are constructed and A is
  // destroyed, B stays current. The exchange overwrites its first argument on failure, hence the
  // local copy of this.
  g_current.compare_exchange_strong(self, nullptr);
}

Host* Host::Current() { return g_current.load(); }
bool Host::InPluginCode() { return g_inPlugin; }

host::Resolver Host::resolver() const { return &Callbacks::Resolve; }

void Host::Remove(std::string_view callback) {
  const std::lock_guard lock(mutex_);
  // Takes effect at the next lookup; an address the plug-in has already obtained keeps working.
  removed_.emplace(callback);
}

void Host::Load(host::PluginMainFn entry) {
  // Another Host may have been constructed since this one, and the callbacks made during the entry
  // must land here.
  g_current = this;
  PluginCodeScope scope(true);
#if HOST_TARGET_IS_WIN32
  // The assembly-level call takes its arguments as an array of words; the resolver's address is
  // the only one.
  const host::Word args[] = {reinterpret_cast<host::Word>(resolver())};
  emu_call_misaligned_at(reinterpret_cast<const void*>(entry), args, 1, NextMisalignment());
#else
  // An exception the entry lets out ends the process (std::terminate): it
  // is the plug-in's fault, never the host's to handle.
  [&]() noexcept { entry(resolver()); }();
#endif
}

host::String Host::MakeString(std::string_view bytes) {
  const std::lock_guard lock(mutex_);
  return MakeStringLocked(bytes);
}

std::size_t Host::StringCount() const {
  const std::lock_guard lock(mutex_);
  return strings_.size();
}

host::String Host::MakeStringLocked(std::string_view bytes) {
  // The caller must hold mutex_. The record is built in its place in the deque, where adding or
  // dropping other strings at the end does not move it.
  OwnedString& s = strings_.emplace_back();
  // The first byte of the buffer precedes the text; nothing follows it, so
  // a read past the length is a read past the block.
  s.buffer = std::make_unique<char[]>(host::kTextOffset + bytes.size());
  return FillRecord(s.record, s.buffer.get(), bytes.data(), bytes.size());
}

std::int32_t* Host::MakeCell(std::int32_t value) {
  const std::lock_guard lock(mutex_);
  // The plug-in writes through this address, and a deque keeps it valid as more cells are added; a
  // vector would not.
  return &cells_.emplace_back(value);
}

// With five strings held, a count of 3 frees the last two, and handles to those must not be used
// again. A count at or above the current number does nothing.
void Host::DropStringsAfter(std::size_t count) {
  const std::lock_guard lock(mutex_);
  while (strings_.size() > count) strings_.pop_back();
}

std::optional<std::string> Host::Text(host::String s) {
  // Keeps a null handle apart from an empty string, which gives an empty text.
  if (s == nullptr) return std::nullopt;
  return std::string(TextOf(s));
}

int Host::Lookups(std::string_view name) const {
  const std::lock_guard lock(mutex_);
  // Uses find, as operator[] would add an entry for a name that was merely asked about.
  const auto it = lookups_.find(name);
  return it == lookups_.end() ? 0 : it->second;
}

const RegisteredMethod* Host::Find(std::string_view name) const {
  // Of several methods with one name, the first registered is found; those whose declaration did
  // not parse are passed over.
  for (const RegisteredMethod& m : methods_)
    if (m.declaration && m.declaration->name == name) return &m;
  return nullptr;
}

// A class may have been extended by several registrations, so the search goes on to the next
// record of that class when one lacks the method.
const RegisteredMethod* Host::FindExtension(std::string_view className, std::string_view name) const {
  for (const RegisteredClassExtension& e : extensions_)
    if (e.className == className)
      for (const RegisteredMethod& m : e.methods)
        if (m.declaration && m.declaration->name == name) return &m;
  return nullptr;
}

namespace {

// Host values as the plug-in's functions take them.
template <class T> struct ArgOf;
// std::get throws when the argument holds another type, which inside the noexcept InvokeWith would
// end the process. Call therefore tests each argument with Fits beforehand.
template <> struct ArgOf<host::String> { static host::String Get(const Arg& a) { return std::get<host::String>(a.value); } };
template <> struct ArgOf<std::int32_t> { static std::int32_t Get(const Arg& a) { return std::get<std::int32_t>(a.value); } };
template <> struct ArgOf<std::int32_t*> { static std::int32_t* Get(const Arg& a) { return std::get<std::int32_t*>(a.value); } };
template <> struct ArgOf<host::Object> { static host::Object Get(const Arg& a) { return std::get<host::Object>(a.value); } };

#if HOST_TARGET_IS_WIN32
host::Word ToWord(std::int32_t i) { return i; }
template <class T>
host::Word ToWord(T* p) {
  return reinterpret_cast<host::Word>(p);
}
#endif

// noexcept: an exception the method lets out ends the process
// (std::terminate), as it is the plug-in's fault.
template <class R, class... A, std::size_t... I>
CallResult InvokeWith(const void* function, const std::vector<Arg>& args, std::index_sequence<I...>) noexcept {
  // Stays at kNone for a method without a result.
  CallResult r;
#if HOST_TARGET_IS_WIN32
  // Every argument and result is one word in the 32-bit convention.
  const host::Word words[] = {ToWord(ArgOf<A>::Get(args[I]))..., 0};
  // The extra 0 in words keeps the array from being empty for a method without parameters; the
  // count passed leaves it out.
  const host::Word result =
      emu_call_misaligned_at(function, words, static_cast<int>(sizeof...(A)), NextMisalignment());
  if constexpr (std::is_same_v<R, std::int32_t>) {
    r.kind = CallResult::Kind::kInteger;
    r.integer = static_cast<std::int32_t>(result);
  } else if constexpr (!std::is_void_v<R>) {
    r.kind = CallResult::Kind::kString;
    r.string = reinterpret_cast<R>(result);
  }
#else
  const auto fn = shape::As<R, A...>(function);
  if constexpr (std::is_void_v<R>) {
    fn(ArgOf<A>::Get(args[I])...);
  } else if constexpr (std::is_same_v<R, std::int32_t>) {
    r.kind = CallResult::Kind::kInteger;
    r.integer = fn(ArgOf<A>::Get(args[I])...);
  } else {
    r.kind = CallResult::Kind::kString;
    r.string = fn(ArgOf<A>::Get(args[I])...);
  }
#endif
  return r;
}

// Numbers the parameter types from 0, so args[I] is read as the type in position I: for S(S, I),
// args[0] as a String and args[1] as an Integer. Its signature is the same for every shape, which
// lets one table hold them all.
template <class R, class... A>
CallResult Invoke(const void* function, const std::vector<Arg>& args) noexcept {
  return InvokeWith<R, A...>(function, args, std::index_sequence_for<A...>{});
}

using shape::I;
using shape::O;
using shape::R;
using shape::S;

// Every call shape of CallShapes, with the letters Shape() gives it.
struct ShapeEntry {
  std::string shape;
  CallResult (*invoke)(const void*, const std::vector<Arg>&);
};
template <class Fn>
struct EntryOf;
template <class Result, class... A>
struct EntryOf<Result(A...)> {
  // The specialization splits a function type into result and parameters, so S(S, I) yields the
  // text "SI:S" beside the address of Invoke<S, S, I>.
  static ShapeEntry Make() { return {shape::Of<Result, A...>(), &Invoke<Result, A...>}; }
};
template <class... Fn>
std::vector<ShapeEntry> EntriesOf(CallShapeList<Fn...>) {
  return {EntryOf<Fn>::Make()...};
}
// Made from CallShapes, so a shape added to that list becomes callable without a change here.
const std::vector<ShapeEntry> kShapes = EntriesOf(CallShapes{});

// Compares types, not values: a null string or object still fits its letter. A letter outside the
// four fits nothing.
bool Fits(char letter, const Arg& a) {
  switch (letter) {
    case shape::Letter<S>(): return std::holds_alternative<S>(a.value);
    case shape::Letter<I>(): return std::holds_alternative<I>(a.value);
    case shape::Letter<R>(): return std::holds_alternative<R>(a.value);
    case shape::Letter<O>(): return std::holds_alternative<O>(a.value);
  }
  return false;
}

}  // namespace

std::variant<CallResult, std::string> Host::Call(const RegisteredMethod& method, const std::vector<Arg>& args,
                                                 const host::Object* self) const {
  if (!method.declaration) return "cannot parse declaration [" + method.declarationText + "]";
  std::string letters = method.declaration->Shape();
  std::vector<Arg> all;
  if (self != nullptr) {
    // The object becomes the first parameter: a method of shape "IIII:" is called as "OIIII:".
    // Without self, four Integers would pass the argument checks but find no entry for "IIII:".
    letters.insert(letters.begin(), shape::Letter<O>());
    all.push_back(Arg::Obj(*self));
  }
  all.insert(all.end(), args.begin(), args.end());
  // One letter stands for each parameter, so the colon's position is their number, the object
  // included.
  const std::size_t colon = letters.find(':');
  // Must precede the type check, which uses one index for both letters and arguments.
  if (all.size() != colon)
    return method.declaration->name + " takes " + std::to_string(colon - (self ? 1 : 0)) + " arguments, got " +
           std::to_string(args.size());
  for (std::size_t i = 0; i < all.size(); ++i)
    if (!Fits(letters[i], all[i])) return method.declaration->name + ": argument " + std::to_string(i + 1) + " has the wrong type";
  // The whole text must match, result included, since the entry found decides how the function is
  // called and its result read.
  for (const ShapeEntry& e : kShapes)
    if (letters == e.shape) {
      // The call is const, yet callbacks made during it add to this host's records, hence the
      // cast.
      g_current.store(const_cast<Host*>(this));
      // Opened only now, so that the vectors and strings built above count as the host's work.
      PluginCodeScope scope(true);
      return e.invoke(method.copy.function, all);
    }
  return "no call shape [" + letters + "] for " + method.declaration->name;
}

std::variant<CallResult, std::string> Host::Call(std::string_view name, const std::vector<Arg>& args) const {
  const RegisteredMethod* m = Find(name);
  // Extension methods are not searched here; they go through FindExtension and the other overload,
  // with their object.
  if (m == nullptr) return "no method [" + std::string(name) + "] registered";
  return Call(*m, args);
}

}  // namespace emu
