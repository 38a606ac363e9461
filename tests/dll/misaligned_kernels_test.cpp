// Every kernel of every implementation this CPU runs (a compiled one it
// lacks is skipped by name), called on a stack 4, 8 and 12 bytes off 16, as
// a 32-bit host may hand one over. Each kernel is
// called from a small wrapper marked HOST_ENTRY, as the plug-ins' methods
// are: the wrapper realigns the stack, and the kernel beneath it must then
// run as it does on an aligned stack. Without the realignment a vector
// kernel that keeps a 16-byte value on the stack faults here.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "emulator/misaligned_call.h"
#include "frame/host_abi.h"
#include "sequence/core/codon_tables.h"
#include "sequence/core/simd/kernels.h"
#include "sequence/core/translate.h"
#include "tests/common/kernel_sets.h"

// Built with MISALIGNED_KERNELS_UNALIGNED_ENTRY to see the test catch a
// wrapper without the realignment.
#ifdef MISALIGNED_KERNELS_UNALIGNED_ENTRY
#define KERNEL_ENTRY HOST_CDECL
#else
#define KERNEL_ENTRY HOST_ENTRY
#endif

namespace {

using seq::simd::Kernels;
using seq::simd::NameSet;

constexpr std::size_t kN = 301;  // not a multiple of any vector width

// What a kernel reads and writes: n bytes in (3n for the codon names), and
// room for all it may write.
struct Buffers {
  std::vector<std::uint8_t> in;
  std::vector<std::uint8_t> out;
  std::vector<char> text;
  std::vector<NameSet> names;  // one
};

template <class T>
T ArgFor(Buffers& b) {
  if constexpr (std::is_same_v<T, const std::uint8_t*>) return b.in.data();
  else if constexpr (std::is_same_v<T, std::uint8_t*>) return b.out.data();
  else if constexpr (std::is_same_v<T, char*>) return b.text.data();
  else if constexpr (std::is_same_v<T, const NameSet*>) return b.names.data();
  else if constexpr (std::is_same_v<T, std::size_t>) return kN;
  else static_assert(sizeof(T) == 0, "a kernel parameter type with no argument here");
}

// A digest of what the kernel returned and wrote.
std::uint32_t Digest(const void* bytes, std::size_t n, std::uint32_t h) {
  for (std::size_t i = 0; i < n; ++i) h = (h ^ static_cast<const std::uint8_t*>(bytes)[i]) * 16777619u;
  return h;
}

template <class R, class... A>
std::uint32_t Invoke(R (*kernel)(A...) noexcept, Buffers& b) {
  std::uint32_t h = 2166136261u;
  if constexpr (std::is_void_v<R>) {
    kernel(ArgFor<A>(b)...);
  } else {
    const R r = kernel(ArgFor<A>(b)...);
    h = Digest(&r, sizeof r, h);
  }
  h = Digest(b.out.data(), b.out.size(), h);
  return Digest(b.text.data(), b.text.size(), h);
}

// The host-called wrapper around row I's kernel of an implementation.
template <std::size_t I>
KERNEL_ENTRY host::Word Run(const Kernels* kernels, Buffers* buffers) {
  return static_cast<host::Word>(Invoke(kernels->*std::get<I>(seq::simd::kKernelRows).member, *buffers));
}

struct Entry {
  const char* name;
  host::Word(HOST_CDECL* run)(const Kernels*, Buffers*);
};

// One entry a row of kKernelRows.
constexpr auto kEntries = []<std::size_t... I>(std::index_sequence<I...>) {
  return std::array<Entry, sizeof...(I)>{Entry{std::get<I>(seq::simd::kKernelRows).name, &Run<I>}...};
}(std::make_index_sequence<seq::simd::kKernelCount>{});

// The inputs: letters mixed with bytes the letter rule rejects, and letters
// it accepts throughout, on which the letter kernels run to the end.
struct Input {
  const char* name;
  std::string_view letters;
};
constexpr Input kInputs[] = {{"mixed bytes", "ACGTUacgtuNRYKMSWBDHV-.xz\x01\x04\x08\x0f"},
                             {"accepted letters", "ACGTUacgtuNRYKMSWBDHVXx-"}};

Buffers Fresh(std::string_view letters) {
  Buffers b;
  for (std::size_t i = 0; i < 3 * kN; ++i) b.in.push_back(static_cast<std::uint8_t>(letters[(i * 7) % letters.size()]));
  b.out.assign(3 * kN + 64, 0xEE);
  b.text.assign(3 * kN + 64, 'E');
  b.names.assign(1, *seq::NameTable(seq::CodonTable::kStandard));
  return b;
}

class MisalignedKernels : public ::testing::TestWithParam<kernel_sets::Set> {};

TEST_P(MisalignedKernels, EveryKernelAtEveryOffset) {
  if (!GetParam().runs) GTEST_SKIP() << GetParam().Lacking();
  const Kernels* kernels = GetParam().kernels;
  for (const Entry& e : kEntries)
    for (const Input& input : kInputs) {
      Buffers aligned = Fresh(input.letters);
      const host::Word expected = e.run(kernels, &aligned);
      for (int offset : emu::kMisalignments) {
        SCOPED_TRACE(std::string(kernels->name) + "." + e.name + " on " + input.name + " at " + std::to_string(offset) +
                     " bytes off 16");
        std::printf("%s.%s on %s at %d bytes off 16\n", kernels->name, e.name, input.name, offset);
        std::fflush(stdout);
        Buffers b = Fresh(input.letters);
        const host::Word args[] = {reinterpret_cast<host::Word>(kernels), reinterpret_cast<host::Word>(&b)};
        EXPECT_EQ(emu::emu_call_misaligned_at(reinterpret_cast<const void*>(e.run), args, 2, offset), expected);
      }
    }
}

INSTANTIATE_TEST_SUITE_P(EverySet, MisalignedKernels, ::testing::ValuesIn(kernel_sets::Compiled()),
                         [](const auto& p) { return std::string(p.param.name()); });

}  // namespace
