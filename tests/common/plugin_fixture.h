// Loads a plug-in afresh for each test, as the host does: a library keeps
// the host's callbacks cached for as long as it stays loaded, so every test
// gets its own load and its own host. One fixture for both plug-ins, by the
// library's path.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "emulator/host.h"
#include "emulator/library.h"
#include "tests/common/hex.h"
#if HOST_TARGET_IS_WIN32
#include "emulator/canvas.h"
#endif

template <const char* Path>
class PluginFixture : public ::testing::Test {
 public:
  static constexpr const char* kPath = Path;

 protected:
  void SetUp() override {
    library_.reset();  // unloaded before it is loaded again
    auto opened = emu::Library::Open(Path);
    ASSERT_TRUE(std::holds_alternative<emu::Library>(opened)) << std::get<std::string>(opened);
    library_.emplace(std::move(std::get<emu::Library>(opened)));
#if HOST_TARGET_IS_WIN32
    host_.graphicsDC = &emu::Canvas::DCOf;
#endif
  }

  // Calls the entry; take callbacks away with host_.Remove() before this.
  void Load() { host_.Load(library_->entry()); }

  emu::Arg Str(std::string_view bytes) { return emu::Arg::Str(host_.MakeString(bytes)); }
  static emu::Arg Null() { return emu::Arg::Str(nullptr); }
  static emu::Arg Int(std::int32_t i) { return emu::Arg::Int(i); }

  // Calls a global method; fails the test if the call does not fit.
  emu::CallResult Call(std::string_view method, const std::vector<emu::Arg>& args) {
    return Checked(host_.Call(method, args));
  }
  // Calls an extension method of a class on an object.
  emu::CallResult CallOn(host::Object self, std::string_view method, const std::vector<emu::Arg>& args,
                         std::string_view className = "Graphics") {
    const emu::RegisteredMethod* m = host_.FindExtension(className, method);
    if (m == nullptr) {
      ADD_FAILURE() << "no extension method " << className << "." << method;
      return {};
    }
    return Checked(host_.Call(*m, args, &self));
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

#if HOST_TARGET_IS_WIN32
  static std::unique_ptr<emu::Canvas> MakeCanvas(int width, int height) {
    auto made = emu::Canvas::Create(width, height);
    if (auto* error = std::get_if<std::string>(&made)) {
      ADD_FAILURE() << *error;
      return nullptr;
    }
    return std::move(std::get<std::unique_ptr<emu::Canvas>>(made));
  }
#endif

  static emu::CallResult Checked(std::variant<emu::CallResult, std::string> outcome) {
    if (auto* error = std::get_if<std::string>(&outcome)) {
      ADD_FAILURE() << *error;
      return {};
    }
    return std::get<emu::CallResult>(outcome);
  }

  std::optional<emu::Library> library_;
  emu::Host host_;
};

// Loaded with every callback the host offers.
template <const char* Path>
class LoadedPluginFixture : public PluginFixture<Path> {
 protected:
  void SetUp() override {
    PluginFixture<Path>::SetUp();
    if (!this->HasFatalFailure()) this->Load();
  }
};

#ifdef GELVO_PLUGIN_PATH
inline constexpr char kGelvoPath[] = GELVO_PLUGIN_PATH;
using PluginTest = PluginFixture<kGelvoPath>;
using LoadedPluginTest = LoadedPluginFixture<kGelvoPath>;
#endif
#ifdef VYR_PLUGIN_PATH
inline constexpr char kVyrPath[] = VYR_PLUGIN_PATH;
using GraphicsPluginTest = PluginFixture<kVyrPath>;
using LoadedGraphicsPluginTest = LoadedPluginFixture<kVyrPath>;
#endif

