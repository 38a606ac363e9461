// What the sequence plug-in tells the host when it loads, and how its frame
// treats the host's callbacks and strings.
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "emulator/arguments.h"
#include "sequence/method_table.h"
#include "tests/common/documented_declarations.h"
#include "tests/common/plugin_fixture.h"
#include "tests/plugin/method_kinds.h"

namespace {

using Registration = PluginTest;

// The golden test: the declarations the host sees, in order, are the ones
// the method reference for BASIC callers lists.
TEST_F(Registration, DeclaresVersionFiveThenRegistersTheDocumentedMethodsInOrder) {
  const std::vector<std::string> documented = DocumentedDeclarations(METHOD_REFERENCE_PATH);
  Load();
  const auto& events = host_.events();
  ASSERT_EQ(events.size(), 1 + documented.size());
  EXPECT_EQ(events[0], "RegisterPluginVersion(5)");
  EXPECT_EQ(host_.VersionCalls(), 1);
  EXPECT_EQ(host_.extensions().size(), 0u);

  const auto& methods = host_.methods();
  ASSERT_EQ(methods.size(), documented.size());
  std::set<const void*> records;
  std::set<const void*> functions;
  for (std::size_t i = 0; i < methods.size(); ++i) {
    SCOPED_TRACE(documented[i]);
    EXPECT_EQ(methods[i].declarationText, documented[i]);
    EXPECT_TRUE(methods[i].declaration.has_value());
    EXPECT_NE(methods[i].copy.function, nullptr);
    EXPECT_EQ(methods[i].copy.setter, nullptr);
    records.insert(methods[i].record);
    functions.insert(methods[i].copy.function);
  }
  EXPECT_EQ(records.size(), methods.size()) << "each method has its own record";
  EXPECT_EQ(functions.size(), methods.size());
  // The rows every other test and tool reads are these methods.
  ASSERT_EQ(gelvo::kMethodCount, methods.size());
  for (std::size_t i = 0; i < methods.size(); ++i) {
    EXPECT_EQ(methods[i].declarationText, gelvo::kMethods[i].declaration);
    EXPECT_EQ(methods[i].declaration->result == emu::Kind::kString, gelvo::kMethods[i].GivesString()) << gelvo::kMethods[i].name;
  }
}

// The names the host knows its callbacks and the export by, spelled once
// in host_abi.h; every other test names them through those definitions.
TEST(CallbackNames, AreSpelledAsTheHostKnowsThem) {
  EXPECT_STREQ(host::RegisterPluginVersion::kName, "RegisterPluginVersion");
  EXPECT_STREQ(host::PluginRegisterMethod::kName, "PluginRegisterMethod");
  EXPECT_STREQ(host::PluginRegisterClassExtension::kName, "PluginRegisterClassExtension");
  EXPECT_STREQ(host::BuildString::kName, "REALBuildString");
  EXPECT_STREQ(host::GraphicsDC::kName, "REALGraphicsDC");
  EXPECT_STREQ(host::kPluginMainName, "REALPluginMain");
}

// The method table finds a row by its registered name, exactly: a name of
// another plug-in, a prefix, a longer name or another case finds none.
TEST(MethodTable, FindsEachRowByItsNameAndNothingElse) {
  for (const gelvo::MethodInfo& m : gelvo::kMethods) EXPECT_EQ(gelvo::FindMethod(m.name), &m) << m.name;
  const std::string first(gelvo::kMethods[0].name);
  std::string otherCase = first;
  for (char& c : otherCase) c = static_cast<char>(c ^ 0x20);
  for (const std::string& name : {std::string(), std::string("InvertRect"), first.substr(0, first.size() - 1), first + " ",
                                  first + "s", otherCase})
    EXPECT_EQ(gelvo::FindMethod(name), nullptr) << "\"" << name << "\"";
}

using Frame = LoadedPluginTest;

TEST_F(Frame, ReadsTextFromTheSecondBufferByteByTheLengthWord) {
  // A record made by hand: a header byte before the text, more text after
  // the length, and no terminator.
  const char buffer[] = {'#', 'G', 'A', 'T', 'T', 'A', 'C', 'A'};
  host::StringRecord record{7, buffer, 7, 3};
  EXPECT_EQ(CallText("DNASequenceFilter", {emu::Arg::Str(&record)}), "GAT");

  host::StringRecord negative{0, buffer, 0, -5};
  EXPECT_EQ(CallText("DNASequenceFilter", {emu::Arg::Str(&negative)}), "");
  host::StringRecord noBuffer{0, nullptr, 0, 4};
  EXPECT_EQ(CallText("VyrSequenceFilter", {emu::Arg::Str(&noBuffer)}), "");
}

TEST_F(Registration, WithoutBuildStringEveryStringMethodReturnsNullAndAsksAgain) {
  host_.Remove<host::BuildString>();
  Load();
  const auto methods = emu::GlobalsGivingString(host_);
  ASSERT_EQ(methods.size(), gelvo::CountMethods(method_kinds::GivesString));
  for (const emu::RegisteredMethod* m : methods) {
    for (const std::string& text : {std::string("ATGAAATAG"), FromHex("01 08 04 01")}) {
      SCOPED_TRACE(m->declarationText);
      const int before = host_.Lookups<host::BuildString>();
      const auto called = host_.Call(*m, emu::ArgumentsFor(*m->declaration, host_, text, 1));
      ASSERT_TRUE(std::holds_alternative<emu::CallResult>(called)) << std::get<std::string>(called);
      const emu::CallResult r = std::get<emu::CallResult>(called);
      EXPECT_EQ(r.kind, emu::CallResult::Kind::kString);
      EXPECT_EQ(r.string, nullptr);
      EXPECT_EQ(host_.Lookups<host::BuildString>(), before + 1);
    }
  }
  EXPECT_TRUE(host_.buildStringCalls().empty());
}

// A callback the host has is looked up once, at its first use, however many
// calls use it after.
TEST_F(Registration, AsksTheResolverOnceForEachCallbackTheHostHas) {
  Load();
  const auto methods = emu::GlobalsGivingString(host_);
  ASSERT_FALSE(methods.empty());
  for (int round = 0; round < 3; ++round)
    for (const emu::RegisteredMethod* m : methods)
      ASSERT_TRUE(std::holds_alternative<emu::CallResult>(host_.Call(*m, emu::ArgumentsFor(*m->declaration, host_, "ACGT", 1))));
  EXPECT_FALSE(host_.buildStringCalls().empty());
  EXPECT_EQ(host_.Lookups<host::RegisterPluginVersion>(), 1);
  EXPECT_EQ(host_.Lookups<host::PluginRegisterMethod>(), 1);
  EXPECT_EQ(host_.Lookups<host::BuildString>(), 1);
}

// Every string method that reads a string: its empty text and a null handle
// in every String parameter.
TEST_F(Frame, EmptyInputAndNullHandleGiveEmptyStringsThroughTheNormalPath) {
  std::size_t reading = 0;
  for (const emu::RegisteredMethod* m : emu::GlobalsGivingString(host_)) {
    for (bool null : {false, true}) {
      SCOPED_TRACE(m->declarationText + (null ? " null" : " empty"));
      std::vector<emu::Arg> args = emu::ArgumentsFor(*m->declaration, host_, "", 0);
      bool readsString = false;
      for (emu::Arg& a : args)
        if (std::holds_alternative<host::String>(a.value)) {
          readsString = true;
          if (null) a = Null();
        }
      if (!readsString) continue;
      reading += null ? 0 : 1;
      const auto called = host_.Call(*m, args);
      ASSERT_TRUE(std::holds_alternative<emu::CallResult>(called)) << std::get<std::string>(called);
      EXPECT_EQ(emu::Host::Text(std::get<emu::CallResult>(called).string), "");
      ASSERT_FALSE(host_.buildStringCalls().empty());
      EXPECT_FALSE(host_.buildStringCalls().back().nullBytes);
      EXPECT_EQ(host_.buildStringCalls().back().length, 0);
    }
  }
  EXPECT_EQ(reading, gelvo::CountMethods(method_kinds::ReadsAndGivesStrings));
}

}  // namespace
