// Every case of the PE tests under a watchdog: a reader that loops on some
// input ends the program within seconds, naming the case, instead of
// holding the suite until its time-out. Reading any of these files takes
// well under a second.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/common/watchdog.h"

namespace {

class WatchEachCase : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo& info) override {
    dog_.Case(std::string(info.test_suite_name()) + "." + info.name());
  }
  Watchdog dog_{std::chrono::seconds(20)};
};

// gtest owns and deletes the listener.
const bool kWatched = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new WatchEachCase);
  return true;
}();

}  // namespace
