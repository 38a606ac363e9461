// The declarations a method reference in docs/ lists: the lines of its
// fenced blocks that read as declarations, in order.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "emulator/declaration.h"

inline std::vector<std::string> DocumentedDeclarations(const std::string& path) {
  std::ifstream in(path);
  EXPECT_TRUE(in.good()) << "cannot read " << path;
  std::vector<std::string> declarations;
  bool fenced = false;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("```", 0) == 0) {
      fenced = !fenced;
    } else if (fenced && emu::ParseDeclaration(line)) {
      declarations.push_back(line);
    }
  }
  return declarations;
}
