#include "emulator/allocation_hooks.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <set>

#include "emulator/host.h"

#ifdef _WIN32
#include <variant>

#include "pe/image.h"
#include "pe/source.h"
#endif

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace emu::allocations {
namespace {

std::atomic<bool> g_on{false};
std::atomic<int> g_first{-1};
std::atomic<bool> g_andAfter{false};
std::atomic<int> g_requests{0};
std::atomic<int> g_refused{0};

// The blocks obtained under counting. A plain array, not a container that
// allocates: natively the wrappers are the program's malloc.
constexpr std::size_t kMaxKept = 4096;
std::mutex g_keptMutex;
void* g_kept[kMaxKept];
std::size_t g_keptCount = 0;

// The sizes asked for by the first kMaxSizes requests counted.
constexpr int kMaxSizes = 4096;
std::size_t g_sizes[kMaxSizes];

// True when this request, for n bytes, is to be refused; counts it.
bool Refuse(std::size_t n) {
  if (!g_on.load(std::memory_order_relaxed) || !Host::InPluginCode()) return false;
  const int k = g_requests.fetch_add(1);
  if (k < kMaxSizes) g_sizes[k] = n;
  const int first = g_first.load();
  const bool refuse = first >= 0 && (k == first || (g_andAfter.load() && k > first));
  if (refuse) g_refused.fetch_add(1);
  return refuse;
}

void Keep(void* p) {
  if (p == nullptr || !g_on.load(std::memory_order_relaxed) || !Host::InPluginCode()) return;
  const std::lock_guard lock(g_keptMutex);
  if (g_keptCount < kMaxKept) g_kept[g_keptCount++] = p;
}

// Forgets a block that is freed; true if it was kept. Nothing is kept while
// counting is off (Fail() starts afresh), so a free then takes no lock.
bool Forget(void* p) {
  if (p == nullptr || !g_on.load(std::memory_order_relaxed)) return false;
  const std::lock_guard lock(g_keptMutex);
  for (std::size_t i = 0; i < g_keptCount; ++i)
    if (g_kept[i] == p) {
      g_kept[i] = g_kept[--g_keptCount];
      return true;
    }
  return false;
}

// A request for n bytes that may be refused: null if so, else what `allocate` gives,
// kept.
template <class Allocate>
auto Counted(std::size_t n, Allocate allocate) -> decltype(allocate()) {
  if (Refuse(n)) return nullptr;
  auto* p = allocate();
  Keep(p);
  return p;
}

// A block that moved from `old` to `p` (null: it did not move): kept if the
// old one was, or if it is new.
void Moved(void* old, void* p) {
  if (p == nullptr) return;
  if (Forget(old) || old == nullptr) Keep(p);
}

}  // namespace

void Fail(int first, bool andAfter) {
  {
    const std::lock_guard lock(g_keptMutex);
    g_keptCount = 0;
  }
  g_requests = 0;
  g_refused = 0;
  g_first = first;
  g_andAfter = andAfter;
  g_on = true;
}

void Stop() { g_on = false; }
int Requests() { return g_requests.load(); }
int Refused() { return g_refused.load(); }

std::vector<std::size_t> Sizes() {
  const int n = std::min(g_requests.load(), kMaxSizes);
  return std::vector<std::size_t>(g_sizes, g_sizes + n);
}

std::size_t Live() {
  const std::lock_guard lock(g_keptMutex);
  return g_keptCount;
}

#ifdef _WIN32
namespace {

using MallocFn = void*(__cdecl*)(std::size_t);
using CallocFn = void*(__cdecl*)(std::size_t, std::size_t);
using ReallocFn = void*(__cdecl*)(void*, std::size_t);
using FreeFn = void(__cdecl*)(void*);
using StrdupFn = char*(__cdecl*)(const char*);
using AlignedMallocFn = void*(__cdecl*)(std::size_t, std::size_t);
using AlignedReallocFn = void*(__cdecl*)(void*, std::size_t, std::size_t);
using HeapAllocFn = LPVOID(WINAPI*)(HANDLE, DWORD, SIZE_T);
using HeapReAllocFn = LPVOID(WINAPI*)(HANDLE, DWORD, LPVOID, SIZE_T);
using HeapFreeFn = BOOL(WINAPI*)(HANDLE, DWORD, LPVOID);

// The functions the import table held, taken from the table itself.
MallocFn real_malloc;
CallocFn real_calloc;
ReallocFn real_realloc;
FreeFn real_free;
StrdupFn real_strdup;
AlignedMallocFn real_aligned_malloc;
AlignedReallocFn real_aligned_realloc;
FreeFn real_aligned_free;
HeapAllocFn real_HeapAlloc;
HeapReAllocFn real_HeapReAlloc;
HeapFreeFn real_HeapFree;

// The reused blocks: a plain array under its own lock, searched for the
// smallest free block that holds a request.
struct Pooled {
  void* block;
  std::size_t capacity;
  bool inUse;
};
constexpr std::size_t kMaxPooled = 16;
std::atomic<bool> g_reuse{false};
std::mutex g_poolMutex;
Pooled g_pool[kMaxPooled];
std::size_t g_pooled = 0;
// g_pooled as last stored, read without the lock: 0 lets a free skip it.
std::atomic<std::size_t> g_anyPooled{0};

void* FromPool(std::size_t n) {
  const std::lock_guard lock(g_poolMutex);
  Pooled* best = nullptr;
  for (std::size_t i = 0; i < g_pooled; ++i)
    if (!g_pool[i].inUse && g_pool[i].capacity >= n && (best == nullptr || g_pool[i].capacity < best->capacity))
      best = &g_pool[i];
  if (best == nullptr) {
    void* p = real_malloc(n);
    if (p == nullptr) return nullptr;
    std::memset(p, 0x5a, n);
    if (g_pooled == kMaxPooled) return p;  // served once, freed for real
    best = &g_pool[g_pooled++];
    *best = {p, n, false};
    g_anyPooled = g_pooled;
  }
  best->inUse = true;
  return best->block;
}

// True when p is the pool's, which then has it back.
bool ToPool(void* p) {
  if (g_anyPooled.load(std::memory_order_relaxed) == 0) return false;
  const std::lock_guard lock(g_poolMutex);
  for (std::size_t i = 0; i < g_pooled; ++i)
    if (g_pool[i].block == p) {
      g_pool[i].inUse = false;
      return true;
    }
  return false;
}

// The capacity of p when it is the pool's (in use), else 0.
std::size_t PooledCapacity(void* p) {
  if (p == nullptr || g_anyPooled.load(std::memory_order_relaxed) == 0) return 0;
  const std::lock_guard lock(g_poolMutex);
  for (std::size_t i = 0; i < g_pooled; ++i)
    if (g_pool[i].block == p) return g_pool[i].capacity;
  return 0;
}

void* __cdecl Malloc(std::size_t n) {
  if (g_reuse.load(std::memory_order_relaxed)) return FromPool(n > 0 ? n : 1);
  return Counted(n, [&] { return real_malloc(n); });
}

void* __cdecl Calloc(std::size_t count, std::size_t size) {
  return Counted(count * size, [&] { return real_calloc(count, size); });
}

void* __cdecl Realloc(void* old, std::size_t n) {
  // A pooled block keeps its place and capacity in the pool: resized within
  // it, or moved to a larger block and given back.
  if (const std::size_t capacity = PooledCapacity(old); capacity > 0) {
    if (n == 0) {
      ToPool(old);
      return nullptr;
    }
    if (n <= capacity) return old;
    void* p = FromPool(n);
    if (p == nullptr) return nullptr;  // the old block stays as it was
    std::memcpy(p, old, capacity);
    ToPool(old);
    return p;
  }
  if (old != nullptr && n == 0) {  // msvcrt frees the block
    Forget(old);
    return real_realloc(old, n);
  }
  if (Refuse(n)) return nullptr;  // the old block stays as it was
  void* p = real_realloc(old, n);
  Moved(old, p);
  return p;
}

void __cdecl Free(void* p) {
  if (p != nullptr && ToPool(p)) return;
  Forget(p);
  real_free(p);
}

char* __cdecl Strdup(const char* s) {
  return Counted(std::strlen(s) + 1, [&] { return real_strdup(s); });
}

void* __cdecl AlignedMalloc(std::size_t n, std::size_t alignment) {
  return Counted(n, [&] { return real_aligned_malloc(n, alignment); });
}

void* __cdecl AlignedRealloc(void* old, std::size_t n, std::size_t alignment) {
  if (Refuse(n)) return nullptr;
  void* p = real_aligned_realloc(old, n, alignment);
  Moved(old, p);
  return p;
}

void __cdecl AlignedFree(void* p) {
  Forget(p);
  real_aligned_free(p);
}

LPVOID WINAPI HeapAllocHook(HANDLE heap, DWORD flags, SIZE_T n) {
  return Counted(n, [&] { return real_HeapAlloc(heap, flags, n); });
}

LPVOID WINAPI HeapReAllocHook(HANDLE heap, DWORD flags, LPVOID old, SIZE_T n) {
  if (Refuse(n)) return nullptr;
  void* p = real_HeapReAlloc(heap, flags, old, n);
  Moved(old, p);
  return p;
}

BOOL WINAPI HeapFreeHook(HANDLE heap, DWORD flags, LPVOID p) {
  Forget(p);
  return real_HeapFree(heap, flags, p);
}

struct Hook {
  const char* library;
  const char* name;
  void* wrapper;
  void** real;
};

const Hook kHooks[] = {
    {"msvcrt.dll", "malloc", reinterpret_cast<void*>(&Malloc), reinterpret_cast<void**>(&real_malloc)},
    {"msvcrt.dll", "calloc", reinterpret_cast<void*>(&Calloc), reinterpret_cast<void**>(&real_calloc)},
    {"msvcrt.dll", "realloc", reinterpret_cast<void*>(&Realloc), reinterpret_cast<void**>(&real_realloc)},
    {"msvcrt.dll", "free", reinterpret_cast<void*>(&Free), reinterpret_cast<void**>(&real_free)},
    {"msvcrt.dll", "_strdup", reinterpret_cast<void*>(&Strdup), reinterpret_cast<void**>(&real_strdup)},
    {"msvcrt.dll", "strdup", reinterpret_cast<void*>(&Strdup), reinterpret_cast<void**>(&real_strdup)},
    {"msvcrt.dll", "_aligned_malloc", reinterpret_cast<void*>(&AlignedMalloc),
     reinterpret_cast<void**>(&real_aligned_malloc)},
    {"msvcrt.dll", "_aligned_realloc", reinterpret_cast<void*>(&AlignedRealloc),
     reinterpret_cast<void**>(&real_aligned_realloc)},
    {"msvcrt.dll", "_aligned_free", reinterpret_cast<void*>(&AlignedFree),
     reinterpret_cast<void**>(&real_aligned_free)},
    {"KERNEL32.dll", "HeapAlloc", reinterpret_cast<void*>(&HeapAllocHook), reinterpret_cast<void**>(&real_HeapAlloc)},
    {"KERNEL32.dll", "HeapReAlloc", reinterpret_cast<void*>(&HeapReAllocHook),
     reinterpret_cast<void**>(&real_HeapReAlloc)},
    {"KERNEL32.dll", "HeapFree", reinterpret_cast<void*>(&HeapFreeHook), reinterpret_cast<void**>(&real_HeapFree)},
};

std::string g_patched;

}  // namespace

std::optional<std::string> Install(const void* addressInLibrary) {
  HMODULE module = nullptr;
  if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          static_cast<LPCSTR>(addressInLibrary), &module))
    return std::string("no loaded library holds that address");
  auto* base = reinterpret_cast<std::uint8_t*>(module);
  // The loaded image as the loader mapped it: its size from the region the
  // loader reserved for it, every table read through the PE reader.
  MEMORY_BASIC_INFORMATION region{};
  if (VirtualQuery(base, &region, sizeof region) != sizeof region) return std::string("cannot read the loaded image");
  std::size_t size = 0;
  for (auto* at = base; VirtualQuery(at, &region, sizeof region) == sizeof region &&
                        region.AllocationBase == static_cast<void*>(module) && region.State != MEM_FREE;
       at += region.RegionSize)
    size += region.RegionSize;
  const auto image = pe::Read(pe::MemorySource(base, size), pe::Layout::kMapped);
  if (const auto* error = std::get_if<std::string>(&image)) return "the loaded image: " + *error;
  const pe::Image& loaded = std::get<pe::Image>(image);
  if (loaded.imports.empty()) return std::string("the library has no import table");
  g_patched.clear();
  for (const pe::ImportedLibrary& library : loaded.imports) {
    for (const pe::ImportedName& name : library.names) {
      for (const Hook& h : kHooks) {
        if (_stricmp(library.name.c_str(), h.library) != 0 || name.name != h.name) continue;
        void** slot = reinterpret_cast<void**>(base + name.slotRva);
        if (*slot != h.wrapper) *h.real = *slot;
        DWORD old = 0;
        if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &old)) return "cannot write the import table";
        *slot = h.wrapper;
        VirtualProtect(slot, sizeof *slot, old, &old);
        if (!g_patched.empty()) g_patched += ' ';
        g_patched.append(h.library).append("!").append(h.name);
      }
    }
  }
  return std::nullopt;
}

std::string Patched() { return g_patched; }

bool Reuse(bool on) {
  if (real_malloc == nullptr) return false;  // not installed
  g_reuse = on;
  if (on) return true;
  // Blocks still in use stay listed, so their free finds them and keeps
  // them; every free block goes back to the C runtime.
  const std::lock_guard lock(g_poolMutex);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < g_pooled; ++i) {
    if (g_pool[i].inUse) g_pool[kept++] = g_pool[i];
    else real_free(g_pool[i].block);
  }
  g_pooled = kept;
  g_anyPooled = kept;
  return true;
}

#else  // native: this library's malloc family replaces the C library's

std::optional<std::string> Install(const void*) { return std::nullopt; }
std::string Patched() { return "malloc calloc realloc free (the program's own)"; }
bool Reuse(bool) { return false; }

}  // namespace emu::allocations

namespace {

using MallocFn = void* (*)(std::size_t);
using CallocFn = void* (*)(std::size_t, std::size_t);
using ReallocFn = void* (*)(void*, std::size_t);
using FreeFn = void (*)(void*);

MallocFn real_malloc;
CallocFn real_calloc;
ReallocFn real_realloc;
FreeFn real_free;

// dlsym may ask for memory before the real functions are known; it gets
// it from here, and such blocks are never freed to the C library.
alignas(16) unsigned char g_early[4096];
std::size_t g_earlyUsed = 0;
bool Early(const void* p) { return p >= g_early && p < g_early + sizeof g_early; }
void* EarlyBlock(std::size_t n) {
  n = (n + 15) & ~std::size_t{15};
  if (g_earlyUsed + n > sizeof g_early) return nullptr;
  void* p = g_early + g_earlyUsed;
  g_earlyUsed += n;
  return p;
}

bool g_resolving = false;
void Resolve() {
  if (real_free != nullptr || g_resolving) return;
  g_resolving = true;
  real_malloc = reinterpret_cast<MallocFn>(dlsym(RTLD_NEXT, "malloc"));
  real_calloc = reinterpret_cast<CallocFn>(dlsym(RTLD_NEXT, "calloc"));
  real_realloc = reinterpret_cast<ReallocFn>(dlsym(RTLD_NEXT, "realloc"));
  real_free = reinterpret_cast<FreeFn>(dlsym(RTLD_NEXT, "free"));
  g_resolving = false;
}

}  // namespace

extern "C" void* malloc(std::size_t n) {
  Resolve();
  if (real_malloc == nullptr) return EarlyBlock(n);
  return emu::allocations::Counted(n, [&] { return real_malloc(n); });
}

extern "C" void* calloc(std::size_t count, std::size_t size) {
  Resolve();
  if (real_calloc == nullptr) {
    if (size != 0 && count > SIZE_MAX / size) return nullptr;
    return EarlyBlock(count * size);  // static storage: already zero
  }
  return emu::allocations::Counted(count * size, [&] { return real_calloc(count, size); });
}

extern "C" void* realloc(void* old, std::size_t n) {
  Resolve();
  if (Early(old)) {  // moved out of the early store; the old bytes stay
    void* p = malloc(n);
    const auto room = static_cast<std::size_t>(g_early + sizeof g_early - static_cast<unsigned char*>(old));
    if (p != nullptr) std::memcpy(p, old, std::min(n, room));
    return p;
  }
  if (old != nullptr && n == 0) {
    emu::allocations::Forget(old);
    real_free(old);
    return nullptr;
  }
  if (emu::allocations::Refuse(n)) return nullptr;
  void* p = real_realloc(old, n);
  emu::allocations::Moved(old, p);
  return p;
}

extern "C" void free(void* p) {
  if (p == nullptr || Early(p)) return;
  Resolve();
  emu::allocations::Forget(p);
  real_free(p);
}

namespace emu::allocations {
#endif

}  // namespace emu::allocations
