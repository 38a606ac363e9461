// Loads the graphics plug-in afresh for each test: the library caches the
// host's callbacks for as long as it stays loaded, so every test gets its
// own load and its own host.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "emulator/canvas.h"
#include "emulator/host.h"
#include "emulator/library.h"

class GraphicsPluginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    library_.reset();  // unloaded before it is loaded again
    auto opened = emu::Library::Open(VYR_PLUGIN_PATH);
    ASSERT_TRUE(std::holds_alternative<emu::Library>(opened)) << std::get<std::string>(opened);
    library_.emplace(std::move(std::get<emu::Library>(opened)));
    host_.graphicsDC = &emu::Canvas::DCOf;
  }

  // Calls the entry; take callbacks away with host_.Remove() before this.
  void Load() { host_.Load(library_->entry()); }

  // Calls a global method; fails the test if the call does not fit.
  emu::CallResult Call(std::string_view method, const std::vector<emu::Arg>& args) {
    return Checked(host_.Call(method, args));
  }
  // Calls a Graphics extension method on an object.
  emu::CallResult CallOn(host::Object self, std::string_view method, const std::vector<emu::Arg>& args) {
    const emu::RegisteredMethod* m = host_.FindExtension("Graphics", method);
    if (m == nullptr) {
      ADD_FAILURE() << "no extension method Graphics." << method;
      return {};
    }
    return Checked(host_.Call(*m, args, &self));
  }

  static std::unique_ptr<emu::Canvas> MakeCanvas(int width, int height) {
    auto made = emu::Canvas::Create(width, height);
    if (auto* error = std::get_if<std::string>(&made)) {
      ADD_FAILURE() << *error;
      return nullptr;
    }
    return std::move(std::get<std::unique_ptr<emu::Canvas>>(made));
  }

  std::optional<emu::Library> library_;
  emu::Host host_;

 private:
  static emu::CallResult Checked(std::variant<emu::CallResult, std::string> outcome) {
    if (auto* error = std::get_if<std::string>(&outcome)) {
      ADD_FAILURE() << *error;
      return {};
    }
    return std::get<emu::CallResult>(outcome);
  }
};

class LoadedGraphicsPluginTest : public GraphicsPluginTest {
 protected:
  void SetUp() override {
    GraphicsPluginTest::SetUp();
    if (!HasFatalFailure()) Load();
  }
};
