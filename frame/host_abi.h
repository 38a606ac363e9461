// The host's binary interface: calling convention, export macro, the records
// that pass between host and plug-in, and the layout of a host string. This
// is the only file that knows the host's binary layout; the plug-ins and the
// host emulator both include it, so the two cannot disagree about a record.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(_WIN32) && defined(__i386__)
#define HOST_CDECL __cdecl
#define HOST_EXPORT extern "C" __declspec(dllexport)
#define HOST_TARGET_IS_WIN32 1
#elif defined(_WIN32)
#define HOST_CDECL
#define HOST_EXPORT extern "C" __declspec(dllexport)
#define HOST_TARGET_IS_WIN32 0
#else
#define HOST_CDECL
#define HOST_EXPORT extern "C" __attribute__((visibility("default")))
#define HOST_TARGET_IS_WIN32 0
#endif

namespace host {

// A host word: 4 bytes in the 32-bit DLLs, the native pointer size elsewhere.
using Word = std::intptr_t;

// The host's string record. Only the buffer pointer and the length are
// ours to read; the text begins one byte into the buffer, is read by the
// length and carries no terminator we may rely on.
struct StringRecord {
  Word reserved0;
  const char* buffer;
  Word reserved2;
  Word length;
};

// A host string handle: the address of a host-owned record, or null.
using String = StringRecord*;

// The host's Graphics object, opaque to the plug-ins.
using Object = void*;

// Maps a callback name (NUL-terminated) to its address, or null.
using Resolver = void*(HOST_CDECL*)(const char* name);

// Host callbacks, by the names the resolver knows them by.
using RegisterPluginVersionFn = void(HOST_CDECL*)(std::int32_t version);
struct MethodDefinition;
struct ClassExtensionDefinition;
using PluginRegisterMethodFn = void(HOST_CDECL*)(const MethodDefinition* definition);
using PluginRegisterClassExtensionFn = void(HOST_CDECL*)(const ClassExtensionDefinition* definition);
using BuildStringFn = String(HOST_CDECL*)(const void* bytes, std::int32_t length);
using GraphicsDCFn = void*(HOST_CDECL*)(Object graphics);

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
