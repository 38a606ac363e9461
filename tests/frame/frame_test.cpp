// The host interface layer under a resolver and a REALBuildString of the
// test's own: a callback is looked up once when the host has it and again
// at each use while it has not, and a result longer than the host's 32-bit
// length becomes the empty string instead of a shortened one.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "frame/callbacks.h"
#include "frame/host_abi.h"
#include "frame/host_string.h"

namespace {

// What the test's host saw: the names asked for, and each build request.
struct Seen {
  std::vector<std::string> asked;
  std::vector<bool> answers;  // the resolver's answer to each ask, in turn; then true
  struct Build {
    const void* bytes;
    std::int32_t length;
  };
  std::vector<Build> builds;
};
Seen g_seen;
char g_builtString;  // the handle every build returns

host::String HOST_CDECL FakeBuildString(const void* bytes, std::int32_t length) {
  g_seen.builds.push_back({bytes, length});
  return reinterpret_cast<host::String>(&g_builtString);
}

void* HOST_CDECL FakeResolver(const char* name) {
  const std::size_t ask = g_seen.asked.size();
  g_seen.asked.emplace_back(name);
  const bool answer = ask < g_seen.answers.size() ? g_seen.answers[ask] : true;
  return answer ? reinterpret_cast<void*>(&FakeBuildString) : nullptr;
}

class HostFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    g_seen = {};
    frame::SetResolver(&FakeResolver);
  }
  void TearDown() override { frame::SetResolver(nullptr); }
};

// Five uses of one callback, the resolver answering as the row says: a
// callback it finds is never asked for again; one it lacks is asked for at
// every use until it is found, and then kept.
TEST_F(HostFrame, AFoundCallbackIsAskedForOnce) {
  struct Row {
    const char* host;
    std::vector<bool> answers;
    const char* found;  // at each use: + found, - not
    std::size_t asks;
  };
  const Row rows[] = {
      {"has it", {true}, "+++++", 1},
      {"lacks it", {false, false, false, false, false}, "-----", 5},
      {"gains it at the third ask", {false, false, true}, "--+++", 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.host);
    g_seen = {};
    g_seen.answers = row.answers;
    frame::BoundCallback<host::BuildString> callback;
    std::string found;
    for (int use = 0; use < 5; ++use) found += callback.Get() != nullptr ? '+' : '-';
    EXPECT_EQ(found, row.found);
    EXPECT_EQ(g_seen.asked, std::vector<std::string>(row.asks, host::BuildString::kName));
  }
}

// A callback used before the host has given its resolver (or after the
// resolver is taken away) is absent, with nothing called; it is found at
// its first use once a resolver is there.
TEST_F(HostFrame, ACallbackUsedWithoutAResolverIsAbsentUntilOneArrives) {
  frame::SetResolver(nullptr);
  frame::BoundCallback<host::BuildString> callback;
  EXPECT_EQ(frame::Resolve(host::BuildString::kName), nullptr);
  EXPECT_EQ(callback.Get(), nullptr);
  EXPECT_EQ(callback.Get(), nullptr);
  EXPECT_TRUE(g_seen.asked.empty());
  frame::SetResolver(&FakeResolver);
  EXPECT_NE(callback.Get(), nullptr);
  EXPECT_EQ(g_seen.asked, std::vector<std::string>{host::BuildString::kName});
}

// A length the host's 32-bit Integer holds goes to the host as it is; one
// beyond it gives the empty string, from the static empty text, never the
// length cut to 32 bits.
TEST_F(HostFrame, AResultLongerThanA32BitLengthIsTheEmptyString) {
  const char text[] = "GATTACA";
  constexpr std::size_t kMax = std::numeric_limits<std::int32_t>::max();
  struct Row {
    std::size_t length;
    bool kept;
  };
  std::vector<Row> rows = {{0, true}, {7, true}, {kMax, true}, {kMax + 1, false},
                           {std::numeric_limits<std::size_t>::max(), false}};
  if constexpr (sizeof(std::size_t) > 4) rows.push_back({(std::size_t{1} << 32) + 7, false});  // 7 when cut
  const void* empty = nullptr;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.length);
    g_seen.builds.clear();
    // Not read by the test's host: a length past the text is safe here.
    EXPECT_EQ(frame::BuildString(text, row.length), reinterpret_cast<host::String>(&g_builtString));
    ASSERT_EQ(g_seen.builds.size(), 1u);
    const Seen::Build build = g_seen.builds[0];
    if (row.kept) {
      EXPECT_EQ(build.bytes, text);
      EXPECT_EQ(static_cast<std::size_t>(build.length), row.length);
      continue;
    }
    EXPECT_EQ(build.length, 0);
    ASSERT_NE(build.bytes, nullptr);
    EXPECT_EQ(*static_cast<const char*>(build.bytes), '\0');
    if (empty == nullptr) empty = build.bytes;
    EXPECT_EQ(build.bytes, empty) << "one static empty text";
  }
  g_seen.builds.clear();
  frame::EmptyString();
  ASSERT_EQ(g_seen.builds.size(), 1u);
  EXPECT_EQ(g_seen.builds[0].bytes, empty);
}

}  // namespace
