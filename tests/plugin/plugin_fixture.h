// Loads the sequence plug-in afresh for each test, as the host does: the
// library's callback cache lives as long as the loaded library, so every
// test gets its own load and its own host.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "emulator/host.h"
#include "emulator/library.h"

class PluginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    library_.reset();  // unload first, so that a second SetUp loads afresh
    auto opened = emu::Library::Open(GELVO_PLUGIN_PATH);
    ASSERT_TRUE(std::holds_alternative<emu::Library>(opened)) << std::get<std::string>(opened);
    library_.emplace(std::move(std::get<emu::Library>(opened)));
  }

  // Calls the entry; take callbacks away with host_.Remove() before this.
  void Load() { host_.Load(library_->entry()); }

  emu::Arg Str(std::string_view bytes) { return emu::Arg::Str(host_.MakeString(bytes)); }
  static emu::Arg Null() { return emu::Arg::Str(nullptr); }
  static emu::Arg Int(std::int32_t i) { return emu::Arg::Int(i); }

  emu::CallResult Call(std::string_view method, const std::vector<emu::Arg>& args) {
    auto outcome = host_.Call(method, args);
    if (auto* error = std::get_if<std::string>(&outcome)) {
      ADD_FAILURE() << *error;
      return {};
    }
    return std::get<emu::CallResult>(outcome);
  }
  // The text of a String result; nullopt for a null host string.
  std::optional<std::string> CallText(std::string_view method, const std::vector<emu::Arg>& args) {
    const emu::CallResult r = Call(method, args);
    EXPECT_EQ(r.kind, emu::CallResult::Kind::kString) << method;
    return emu::Host::Text(r.string);
  }
  std::int32_t CallInt(std::string_view method, const std::vector<emu::Arg>& args) {
    const emu::CallResult r = Call(method, args);
    EXPECT_EQ(r.kind, emu::CallResult::Kind::kInteger) << method;
    return r.integer;
  }

  std::optional<emu::Library> library_;
  emu::Host host_;
};

// Loaded with every callback the host offers.
class LoadedPluginTest : public PluginTest {
 protected:
  void SetUp() override {
    PluginTest::SetUp();
    if (!HasFatalFailure()) Load();
  }
};

// Bytes written as hex pairs ("24 39 0E 13"), for tables of base codes.
inline std::string Hex(std::string_view hex) {
  std::string bytes;
  int digit = -1;
  for (char c : hex) {
    int v = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (v < 0) continue;
    if (digit < 0) {
      digit = v;
    } else {
      bytes += static_cast<char>(digit * 16 + v);
      digit = -1;
    }
  }
  return bytes;
}
