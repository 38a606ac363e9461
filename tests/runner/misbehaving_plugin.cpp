// A plug-in that ends its host's process in every way a plug-in under
// development can, for the runner's supervision tests. Its methods each
// misbehave one way when called; built with MISBEHAVE_IN set to entry, load
// or unload, it misbehaves there instead, as MISBEHAVE_HOW says (abort,
// hang, exit or crash): in REALPluginMain, while the system loads it (a
// constructor, which runs inside DllMain under Windows) or while it is
// unloaded (a destructor, inside DllMain's detach). Built with
// MISBEHAVE_RESIZES it has one method only, under a name the bench times,
// which shrinks its scratch block with realloc before it frees it, and
// registers it from a record of its own that it wipes once registered.
// Built with MISBEHAVE_TIMED_CRASH its one method, under the same name,
// takes the crash handler away and crashes, for the bench.
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "frame/host_abi.h"

namespace {

// Read at run time, so the store below is a plain write to a bad address.
volatile std::uintptr_t g_nowhere = 16;

host::BuildString::Fn g_buildString = nullptr;
host::PluginRegisterMethod::Fn g_register = nullptr;

[[noreturn]] void Crash() {
  *reinterpret_cast<volatile int*>(g_nowhere) = 1;
  std::abort();
}

[[noreturn]] void Hang() {
  for (;;) {
#ifdef _WIN32
    Sleep(1000);
#else
    sleep(1);
#endif
  }
}

[[noreturn]] void Misbehave(const char* how) {
  if (std::strcmp(how, "abort") == 0) std::abort();
  if (std::strcmp(how, "exit") == 0) std::exit(0);
  if (std::strcmp(how, "hang") == 0) Hang();
  Crash();
}

std::int32_t HOST_CDECL CrashNow() { Crash(); }
std::int32_t HOST_CDECL AbortNow() { std::abort(); }
std::int32_t HOST_CDECL HangNow() { Hang(); }
std::int32_t HOST_CDECL ThrowNow() { throw std::runtime_error("boom"); }
std::int32_t HOST_CDECL ThrowInteger() { throw 7; }
std::int32_t HOST_CDECL ExitWith(std::int32_t status) { std::exit(status); }
std::int32_t HOST_CDECL RaiseSignal(std::int32_t signal) {
  std::raise(signal);
  return 0;
}

// Takes the runner's crash handler away, then crashes.
std::int32_t HOST_CDECL CrashUnfiltered() {
#ifdef _WIN32
  SetUnhandledExceptionFilter(nullptr);
#else
  std::signal(SIGSEGV, SIG_DFL);
#endif
  Crash();
}

// Writes on standard error, as a plug-in under development prints what it
// is doing: the text and a line end, then answers the text; two lines,
// then a crash; `bytes` bytes in lines of 64, then abort().
host::String HOST_CDECL Say(host::String in) {
  const std::size_t n = in == nullptr ? 0 : in->length;
  std::fwrite(in == nullptr ? "" : in->buffer + host::kTextOffset, 1, n, stderr);
  std::fputs("\n", stderr);
  return in;
}
std::int32_t HOST_CDECL SayThenCrash() {
  std::fputs("opening the sequence\n  at position 12\n", stderr);
  std::fflush(stderr);
  Crash();
}
std::int32_t HOST_CDECL SayMuchThenAbort(std::int32_t bytes) {
  for (std::int32_t i = 0; i < bytes; ++i) std::fputc(i % 64 == 63 ? '\n' : static_cast<char>('a' + i % 26), stderr);
  std::fflush(stderr);
  std::abort();
}

// A filter whose call takes the crash handler away and crashes.
host::String HOST_CDECL FilterUnfiltered(host::String) {
  CrashUnfiltered();
  return nullptr;
}

#ifdef _WIN32
std::int32_t HOST_CDECL ExitProcessWith(std::int32_t status) {
  ExitProcess(static_cast<UINT>(status));
}
#endif

// Asks the host for a string longer than any host can make: a host answers
// null, so the result is null.
host::String HOST_CDECL HugeString(host::String) { return g_buildString("x", INT32_MAX); }

host::String HOST_CDECL Echo(host::String in);

// A scratch block of the input's size, shrunk to a byte, then freed; the
// result is the input.
host::String HOST_CDECL ShrinkThenFree(host::String in) {
  const std::size_t n = in == nullptr ? 0 : in->length;
  const char* text = in == nullptr ? "" : in->buffer + host::kTextOffset;
  auto* block = static_cast<char*>(std::malloc(n + 1));
  if (block == nullptr) return nullptr;
  if (n > 0) std::memcpy(block, text, n);
  char* smaller = static_cast<char*>(std::realloc(block, 1));
  if (smaller != nullptr) block = smaller;
  const host::String out = g_buildString(text, static_cast<std::int32_t>(n));
  std::free(block);
  return out;
}

const host::MethodDefinition kMethods[] = {
#if defined(MISBEHAVE_RESIZES)
    {reinterpret_cast<const void*>(&ShrinkThenFree), nullptr, "DNASequenceFilter(inText As String) As String"},
#elif defined(MISBEHAVE_TIMED_CRASH)
    {reinterpret_cast<const void*>(&FilterUnfiltered), nullptr, "DNASequenceFilter(inText As String) As String"},
#else
    {reinterpret_cast<const void*>(&CrashNow), nullptr, "CrashNow() As Integer"},
    {reinterpret_cast<const void*>(&AbortNow), nullptr, "AbortNow() As Integer"},
    {reinterpret_cast<const void*>(&HangNow), nullptr, "HangNow() As Integer"},
    {reinterpret_cast<const void*>(&ThrowNow), nullptr, "ThrowNow() As Integer"},
    {reinterpret_cast<const void*>(&ThrowInteger), nullptr, "ThrowInteger() As Integer"},
    {reinterpret_cast<const void*>(&ExitWith), nullptr, "ExitWith(inStatus As Integer) As Integer"},
    {reinterpret_cast<const void*>(&RaiseSignal), nullptr, "RaiseSignal(inSignal As Integer) As Integer"},
    {reinterpret_cast<const void*>(&CrashUnfiltered), nullptr, "CrashUnfiltered() As Integer"},
    {reinterpret_cast<const void*>(&Say), nullptr, "Say(inText As String) As String"},
    {reinterpret_cast<const void*>(&SayThenCrash), nullptr, "SayThenCrash() As Integer"},
    {reinterpret_cast<const void*>(&SayMuchThenAbort), nullptr, "SayMuchThenAbort(inBytes As Integer) As Integer"},
#ifdef _WIN32
    {reinterpret_cast<const void*>(&ExitProcessWith), nullptr, "ExitProcessWith(inStatus As Integer) As Integer"},
#endif
    {reinterpret_cast<const void*>(&HugeString), nullptr, "HugeString(inText As String) As String"},
    {reinterpret_cast<const void*>(&Echo), nullptr, "Echo(inText As String) As String"},
#endif
};

// Registers every method again, from inside a method, then answers its
// input: the host's records of them grow while a call is under way.
host::String HOST_CDECL Echo(host::String in) {
  for (int round = 0; round < 64; ++round)
    for (const host::MethodDefinition& m : kMethods) g_register(&m);
  return in;
}

#ifdef MISBEHAVE_IN_LOAD
__attribute__((constructor)) void MisbehaveWhileLoaded() { Misbehave(MISBEHAVE_HOW); }
#endif
#ifdef MISBEHAVE_IN_UNLOAD
__attribute__((destructor)) void MisbehaveWhileUnloaded() { Misbehave(MISBEHAVE_HOW); }
#endif

}  // namespace

HOST_EXPORT void HOST_ENTRY REALPluginMain(host::Resolver resolve) {
#ifdef MISBEHAVE_IN_ENTRY
  Misbehave(MISBEHAVE_HOW);
#endif
  const auto version =
      reinterpret_cast<host::RegisterPluginVersion::Fn>(resolve(host::RegisterPluginVersion::kName));
  g_register = reinterpret_cast<host::PluginRegisterMethod::Fn>(resolve(host::PluginRegisterMethod::kName));
  g_buildString = reinterpret_cast<host::BuildString::Fn>(resolve(host::BuildString::kName));
  version(host::kPluginVersion);
#ifdef MISBEHAVE_RESIZES
  static host::MethodDefinition wiped[std::size(kMethods)];
  for (std::size_t i = 0; i < std::size(kMethods); ++i) {
    wiped[i] = kMethods[i];
    g_register(&wiped[i]);
  }
  std::memset(wiped, 0, sizeof wiped);
#else
  for (const host::MethodDefinition& m : kMethods) g_register(&m);
#endif
}
