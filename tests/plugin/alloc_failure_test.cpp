// Exhausted memory: every string method falls back to the empty host
// string, frees what it obtained, and never hands the host a null buffer.
// This program replaces the global allocation functions, which the
// plug-in, loaded into it, uses too; only allocations made by the plug-in's
// own code fail.
#include <cstdlib>
#include <new>

#include "plugin_fixture.h"

namespace {

// Allocations from now on: -1 lets all succeed; k >= 0 fails the k-th
// (0-based) and, with g_failRest, every one after it.
int g_failAt = -1;
bool g_failRest = false;
int g_seen = 0;
int g_live = 0;  // blocks allocated under injection and not yet freed

void* Allocate(std::size_t size) {
  if (g_failAt >= 0 && emu::Host::InPluginCode()) {
    const int k = g_seen++;
    if (k == g_failAt || (g_failRest && k > g_failAt)) throw std::bad_alloc();
    ++g_live;
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    return p;
  }
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

void Free(void* p) {
  if (p != nullptr && g_failAt >= 0 && emu::Host::InPluginCode()) --g_live;
  std::free(p);
}

void Inject(int failAt, bool failRest) {
  g_failAt = failAt;
  g_failRest = failRest;
  g_seen = 0;
  g_live = 0;
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { Free(p); }
void operator delete[](void* p) noexcept { Free(p); }
void operator delete(void* p, std::size_t) noexcept { Free(p); }
void operator delete[](void* p, std::size_t) noexcept { Free(p); }

namespace {

class AllocationFailure : public LoadedPluginTest {
 protected:
  void TearDown() override { Inject(-1, false); }

  // Every string method with inputs that would give a non-empty result.
  std::vector<std::pair<const char*, std::vector<emu::Arg>>> StringCalls() {
    const emu::Arg text = Str("ATGAAATAG");
    const emu::Arg codes = Str(Hex("01 08 04 01"));
    return {
        {"DNASequenceFilter", {text}},        {"VyrSequenceFilter", {text}},
        {"Gelvo_SeqNumsToStr", {codes}},      {"Gelvo_SeqStrToNums", {text}},
        {"Gelvo_toComplement", {codes}},      {"Gelvo_toReverse", {codes}},
        {"Gelvo_toRevComplement", {codes}},   {"Gelvo3_SeqStrToNumber3s", {text}},
        {"Gelvo3_SeqNumsToNumber3s", {codes}}, {"Gelvo3_SeqNumsToAmi", {codes, Int(0)}},
        {"Gelvo3_SeqNumsToAmiORF", {codes, Int(0)}}, {"Gelvo3_SeqStrToAmi", {text, Int(0)}},
        {"Gelvo3_SeqStrToAmiORF", {text, Int(0)}}, {"Gelvo3_SeqNumToNum3Separated", {Int(1), Int(2), Int(4)}},
    };
  }
};

TEST_F(AllocationFailure, EveryAllocationFailing) {
  for (const auto& [name, args] : StringCalls()) {
    SCOPED_TRACE(name);
    Inject(0, true);
    const std::size_t builds = host_.buildStringCalls().size();
    const auto text = CallText(name, args);
    EXPECT_EQ(g_live, 0) << "a block obtained was not freed";
    Inject(-1, false);
    EXPECT_EQ(text, "");
    ASSERT_EQ(host_.buildStringCalls().size(), builds + 1);
    EXPECT_FALSE(host_.buildStringCalls().back().nullBytes);
    EXPECT_EQ(host_.buildStringCalls().back().length, 0);
  }
}

TEST_F(AllocationFailure, OneOfTwoBuffersFailing) {
  for (const char* name : {"Gelvo3_SeqStrToNumber3s", "Gelvo3_SeqStrToAmi", "Gelvo3_SeqStrToAmiORF"}) {
    for (int failing : {0, 1}) {
      SCOPED_TRACE(std::string(name) + " failing allocation " + std::to_string(failing));
      std::vector<emu::Arg> args{Str("ATGAAATAG")};
      if (std::string(name) != "Gelvo3_SeqStrToNumber3s") args.push_back(Int(0));
      Inject(failing, false);
      const auto text = CallText(name, args);
      const int seen = g_seen;
      EXPECT_EQ(g_live, 0) << "the buffer obtained was not freed";
      Inject(-1, false);
      EXPECT_EQ(text, "");
      EXPECT_EQ(seen, 2) << "both buffers are asked for";
    }
  }
}

TEST_F(AllocationFailure, NothingLeaksWhenAllocationsSucceed) {
  for (const auto& [name, args] : StringCalls()) {
    SCOPED_TRACE(name);
    Inject(1000, false);
    const auto text = CallText(name, args);
    EXPECT_EQ(g_live, 0);
    Inject(-1, false);
    EXPECT_NE(text, "");
  }
}

}  // namespace
