#include "runner/bench/host.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>

#ifdef PLUGHOST_REUSE_BLOCKS
#include "emulator/allocation_hooks.h"
#endif
#include "emulator/call_shape.h"
#include "emulator/callback_table.h"
#include "emulator/declaration.h"
#include "emulator/string_record.h"

namespace runner::bench {
namespace {

// The emulator's parts the lean host is made of.
namespace shape = emu::shape;
using emu::Declaration;
using emu::FillRecord;
using emu::Kind;
using emu::Lookup;
using emu::Offer;
using emu::OfferedCallback;
using emu::ParseDeclaration;
using shape::I;
using shape::S;

struct LeanHost {
  Mode mode = Mode::kWarm;
  Placement placement = Placement::kOdd;
  int versionCalls = 0;
  // Copies of what the plug-in registered: its records may change or go.
  struct Definition {
    const void* function;
    std::optional<std::string> declaration;
  };
  std::vector<Definition> definitions;
  // Warm mode: every result goes into this one record and block.
  host::StringRecord warmRecord{};
  char* warmBlock = nullptr;
  std::size_t warmCapacity = 0;
};

LeanHost g_host;

void HOST_CDECL RegisterPluginVersion(std::int32_t) { ++g_host.versionCalls; }

void HOST_CDECL PluginRegisterMethod(const host::MethodDefinition* definition) noexcept try {
  if (definition == nullptr) return;
  LeanHost::Definition copy{definition->function, std::nullopt};
  if (definition->declaration != nullptr) copy.declaration = definition->declaration;
  g_host.definitions.push_back(std::move(copy));
} catch (...) {
}

// The three callbacks the sequence plug-in asks for; no others.
const OfferedCallback kOffered[] = {
    Offer<host::RegisterPluginVersion>(&RegisterPluginVersion),
    Offer<host::PluginRegisterMethod>(&PluginRegisterMethod),
    Offer<host::BuildString>(&BuildString),
};

void ReuseBlocks([[maybe_unused]] bool on) {
#ifdef PLUGHOST_REUSE_BLOCKS
  emu::allocations::Reuse(on);
#endif
}

}  // namespace

std::string BenchHelpHint() { return Try("LIBRARY bench --help"); }

void FailUsage(const std::string& message) { Fail(message + BenchHelpHint()); }

// The names are indexed by enumerator value, so kModeNames must keep the order of Mode.
const char* ModeName(Mode mode) { return kModeNames[static_cast<int>(mode)]; }

bool InstallReuse([[maybe_unused]] const void* addressInLibrary) {
#ifdef PLUGHOST_REUSE_BLOCKS
  return !emu::allocations::Install(addressInLibrary) && emu::allocations::Reuse(false);
#else
  return false;
#endif
}

void SetMode(Mode mode) {
  g_host.mode = mode;
  ReuseBlocks(mode == Mode::kReused);
}

Mode CurrentMode() { return g_host.mode; }

bool GrowWarm(std::size_t length) {
  if (length + 1 <= g_host.warmCapacity) return true;
  // The old text is not needed, so the block is freed rather than resized. Capacity drops to 0
  // before malloc, so that after a failure the next call tries again instead of trusting a null
  // block.
  std::free(g_host.warmBlock);
  g_host.warmCapacity = 0;
  g_host.warmBlock = static_cast<char*>(std::malloc(length + 1));
  if (g_host.warmBlock == nullptr) return false;
  // Writing to the whole block makes the system supply its pages now, not during a later timed
  // call.
  std::memset(g_host.warmBlock, 1, length + 1);
  g_host.warmCapacity = length + 1;
  return true;
}

void ResetHost() {
  SetMode(Mode::kWarm);
  SetPlacement(Placement::kOdd);
  ReuseBlocks(false);
  std::free(g_host.warmBlock);
  g_host.warmBlock = nullptr;
  g_host.warmCapacity = 0;
}

host::String HOST_CDECL BuildString(const void* bytes, std::int32_t length) {
  // Null bytes are accepted only with length 0, which gives an empty string.
  if (length < 0 || (bytes == nullptr && length != 0)) return nullptr;
  const std::size_t n = static_cast<std::size_t>(length);
  // Warm and reused share this path; they differ only in where the plug-in's own blocks come from.
  if (g_host.mode != Mode::kFresh) {
    if (!GrowWarm(n)) return nullptr;
    return FillRecord(g_host.warmRecord, g_host.warmBlock, bytes, n);
  }
  // Fresh: the record and its text in one new block.
  char* block = static_cast<char*>(std::malloc(sizeof(host::StringRecord) + host::kTextOffset + n));
  if (block == nullptr) return nullptr;
  // The record must stay first in the block, because Release passes the handle itself to free and
  // so gives back record and text together.
  return FillRecord(*new (block) host::StringRecord, block + sizeof(host::StringRecord), bytes, n);
}

void Release(host::String s) {
  // The warm record is a member of g_host, not a malloc block, so it must never reach free.
  if (s != nullptr && s != &g_host.warmRecord) std::free(s);
}

void* HOST_CDECL Resolve(const char* name) { return name == nullptr ? nullptr : Lookup(kOffered, name); }

int VersionCalls() { return g_host.versionCalls; }

void SetPlacement(Placement placement) { g_host.placement = placement; }

// kOdd: the record's buffer is the block itself, as today's hosts make it.
// kPage: a page more, the buffer starting one byte before a page boundary.
Input::Input(std::size_t size)
    : storage_(host::kTextOffset + size + (g_host.placement == Placement::kPage ? kPageSize : 0), '\x01'),
      size_(size) {
  if (g_host.placement == Placement::kPage) {
    const auto text = reinterpret_cast<std::uintptr_t>(storage_.data()) + host::kTextOffset;
    start_ = (kPageSize - text % kPageSize) % kPageSize;
  }
  FillRecord(record_, storage_.data() + start_, nullptr, size);
}

std::vector<Method> StringMethods() {
  std::vector<Method> out;
  for (const LeanHost::Definition& definition : g_host.definitions) {
    if (!definition.declaration) continue;
    const std::optional<Declaration> d = ParseDeclaration(*definition.declaration);
    if (!d || d->result != Kind::kString) continue;
    Method m;
    m.name = d->name;
    m.function = definition.function;
    const std::string letters = d->Shape();
    if (letters == shape::Of<S, S>()) m.shape = Shape::kString;
    else if (letters == shape::Of<S, S, I>()) m.shape = Shape::kStringInteger;
    else if (letters == shape::Of<S, I, I, I>()) m.shape = Shape::kIntegers;
    else {
      std::fprintf(stderr, "plughost bench: %s has call shape %s; not timed\n", m.name.c_str(), letters.c_str());
      continue;
    }
    m.profile = FindProfile(m.name);
    if (m.profile == nullptr) {
      std::fprintf(stderr, "plughost bench: %s is not a method of the sequence plug-in; not timed\n", m.name.c_str());
      continue;
    }
    out.push_back(std::move(m));
  }
  return out;
}

// The cast relies on the shape StringMethods matched to the declaration; a wrong one would call
// the function with the wrong arguments. For kIntegers, in is ignored.
host::String Invoke(const Method& m, host::String in) {
  switch (m.shape) {
    case Shape::kString: return shape::As<S, S>(m.function)(in);
    case Shape::kStringInteger: return shape::As<S, S, I>(m.function)(in, 0);
    case Shape::kIntegers: return shape::As<S, I, I, I>(m.function)(1, 2, 4);
  }
  return nullptr;
}

}  // namespace runner::bench
