// The host's binary interface: calling convention, export macro, the records
// that pass between host and plug-in, the layout of a host string, and each
// callback's name beside its function type. This is the only file that knows
// the host's binary layout; the plug-ins and the host emulator both include
// it, so the two cannot disagree about a record or a name.
#pragma once

#include <cstddef>
#include <cstdint>

// HOST_CDECL is the host's calling convention, for the callbacks and the
// pointers to them. HOST_ENTRY marks every function the host calls (the
// export and each registered method): a 32-bit Windows host promises only a
// 4-byte aligned stack, so these realign it on entry, and everything they
// call runs on the 16-byte alignment the compiler assumes. (A body that
// calls nothing and keeps nothing on the stack has nothing to realign; the
// compiler leaves its prologue alone.)
#if defined(_WIN32) && defined(__i386__)
#define HOST_CDECL __cdecl
#define HOST_ENTRY __attribute__((force_align_arg_pointer)) __cdecl
#define HOST_EXPORT extern "C" __declspec(dllexport)
#define HOST_TARGET_IS_WIN32 1
#elif defined(_WIN32)
#error "the host is a 32-bit Windows program: build the plug-ins for i686"
#else
#define HOST_CDECL
#define HOST_ENTRY
#define HOST_EXPORT extern "C" __attribute__((visibility("default")))
#define HOST_TARGET_IS_WIN32 0
#endif

namespace host {

// A host word: 4 bytes in the 32-bit DLLs, the native pointer size elsewhere.
using Word = std::intptr_t;

// The host's string record. Only the buffer pointer and the length are
// ours to read; the text begins one byte into the buffer, is read by the
// length and carries no terminator we may rely on. A length is a host
// Integer, 32 bits: natively, where the word is wider, a length word beyond
// that range is not a length the host can have made.
struct StringRecord {
  Word reserved0;
  const char* buffer;
  Word reserved2;
  Word length;
};

// A host string handle: the address of a host-owned record, or null.
using String = StringRecord*;

// The text of a host string begins this many bytes into its buffer.
inline constexpr std::size_t kTextOffset = 1;

// The host's Graphics object, opaque to the plug-ins.
using Object = void*;

// Maps a callback name (NUL-terminated) to its address, or null.
using Resolver = void*(HOST_CDECL*)(const char* name);

struct MethodDefinition;
struct ClassExtensionDefinition;

// The host callbacks: for each, its function type and the name the resolver
// knows it by.
struct RegisterPluginVersion {
  using Fn = void(HOST_CDECL*)(std::int32_t version);
  static constexpr char kName[] = "RegisterPluginVersion";
};
struct PluginRegisterMethod {
  using Fn = void(HOST_CDECL*)(const MethodDefinition* definition);
  static constexpr char kName[] = "PluginRegisterMethod";
};
struct PluginRegisterClassExtension {
  using Fn = void(HOST_CDECL*)(const ClassExtensionDefinition* definition);
  static constexpr char kName[] = "PluginRegisterClassExtension";
};
// A new host string holding a copy of the bytes.
struct BuildString {
  using Fn = String(HOST_CDECL*)(const void* bytes, std::int32_t length);
  static constexpr char kName[] = "REALBuildString";
};
// The Windows device context of a Graphics object.
struct GraphicsDC {
  using Fn = void*(HOST_CDECL*)(Object graphics);
  static constexpr char kName[] = "REALGraphicsDC";
};

// The plug-in's one export.
using PluginMainFn = void(HOST_CDECL*)(Resolver resolver);
inline constexpr const char kPluginMainName[] = "REALPluginMain";

inline constexpr std::int32_t kPluginVersion = 5;

// One method: its function, a setter (always null here) and its declaration
// in the host's syntax.
struct MethodDefinition {
  const void* function;
  const void* setter;
  const char* declaration;
};

// Extra methods for an existing host class.
struct ClassExtensionDefinition {
  Word version;
  const char* className;
  Word reserved1[7];
  const MethodDefinition* methods;
  Word methodCount;
  Word reserved2[7];
};

static_assert(sizeof(MethodDefinition) == 3 * sizeof(Word));
static_assert(sizeof(ClassExtensionDefinition) == 18 * sizeof(Word));
static_assert(offsetof(ClassExtensionDefinition, methods) == 9 * sizeof(Word));
static_assert(offsetof(ClassExtensionDefinition, methodCount) == 10 * sizeof(Word));
static_assert(offsetof(StringRecord, buffer) == 1 * sizeof(Word));
static_assert(offsetof(StringRecord, length) == 3 * sizeof(Word));
#if HOST_TARGET_IS_WIN32
static_assert(sizeof(MethodDefinition) == 12);
static_assert(sizeof(ClassExtensionDefinition) == 72);
static_assert(offsetof(StringRecord, buffer) == 4);
static_assert(offsetof(StringRecord, length) == 12);
#endif

}  // namespace host
