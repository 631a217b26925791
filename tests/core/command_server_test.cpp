// The plug-in's command server: its name, its option lists with their
// translated captions, and what it does when the host fails it.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "commands/clsCommands.h"
#include "core/kelvo_test_code.h"
#include "platform/com/late_bound.h"
#include "tests/core/refs_of.h"
#include "tests/support/recording_host.h"
#include "tests/support/shared_state_reset.h"

namespace kelvo::testing {
namespace {

using com::Variant;
using Options = std::vector<std::pair<std::string, std::string>>;

// Gives each test its own recording host, stored as the plug-in's helper in the shared state, and
// a command server created directly instead of through the loaded module.
class CommandServerTest : public ::testing::Test {
 protected:
  void SetUp() override { code().pluginHelper = Variant(host.helper()); }
  // Runs before the fixture's members are destroyed, so the shared state is reset while the host
  // still exists.
  void TearDown() override { resetSharedState(); }

  // The options of the list the host created last, as texts.
  Options lastOptions() const {
    // Needs at least one list: back() on an empty vector is undefined, so call this only after a
    // server call that created one.
    Options all;
    for (const RecordedOption& o : host.optionLists().back()->options())
      all.emplace_back(o.caption.toText(), o.key.toText());
    return all;
  }
  // The texts handed to the translator.
  std::vector<std::string> translated() {
    // Picks the Translate calls out of the log in call order; captions that go to a list without
    // translation do not show up here.
    std::vector<std::string> texts;
    for (const com::CallRecord& call : host.log().calls())
      if (call.member == "Translate") texts.push_back(call.args.at(0).value());
    return texts;
  }

  RecordingHost host;
  // The temporary from make gives up its reference at the end of this initializer, so the server
  // lives on only because Ptr takes a reference of its own from the raw pointer.
  com::Ptr<ICommandServer> server{com::make<clsCommands>().get()};
};

TEST_F(CommandServerTest, FirstOptionsAreTranslatedEachWithAFreshTranslator) {
  EXPECT_EQ(server->Name(), "KelvoInterfaceTest");
  const com::Ptr<OptionList> list = server->GetFirstOptions();

  // The caller gets the very object the host created, not a copy or a wrapper.
  EXPECT_EQ(com::identity(list), com::identity(host.optionLists().at(0)));
  EXPECT_EQ(lastOptions(), (Options{{"Activate Function", "FUNCTION"},
                                    {"List Select", "LISTSELECT"},
                                    {"Change Value", "VALUE"}}));
  const std::vector<std::string> calls = host.calls();
  EXPECT_EQ(calls.front(), "OptionList.Create()");
  // One translator is fetched per option, three in all; a server that kept the first one would
  // show a count of 1.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Helper.Translator()"), 3);
  // Index 3 closes the first option: 0 is Create, 1 Translator, 2 Translate and 3 AddOption.
  EXPECT_EQ(calls.at(3), "OptionList.AddOption(&STR \"Activate Function\", &STR \"FUNCTION\")");
}

// One first-level key with the list it must produce. The translated texts are kept apart from the
// options because some captions bypass the translator.
struct SecondLevel {
  const char* name;
  std::string firstSelection;
  Options options;
  std::vector<std::string> translated;
};

// Found by gtest through argument-dependent lookup, so a failure prints the case's name and not
// the bytes of the struct.
void PrintTo(const SecondLevel& level, std::ostream* os) {
  *os << level.name;
}

class SecondOptionsTest : public CommandServerTest,
                          public ::testing::WithParamInterface<SecondLevel> {};

TEST_P(SecondOptionsTest, FollowTheFirstLevelKeyExactly) {
  // The parameter is const, so a local copy is passed; comparing it afterwards shows that the call
  // left the key's text alone.
  std::string firstSelection = GetParam().firstSelection;
  server->GetSecondOptions(firstSelection);

  EXPECT_EQ(firstSelection, GetParam().firstSelection);
  EXPECT_EQ(lastOptions(), GetParam().options);
  EXPECT_EQ(translated(), GetParam().translated);
}

// The answer expected for a key that matches none of the three first-level keys, the empty one
// included: a single translated option.
const Options setOnly{{"Setzen", "SET"}};
const std::vector<std::string> setTranslated{"Setzen"};

// The ListSelect case has 13 options but only two translations, since the separator and the digits
// go in as they are. The last four cases fix the comparison as exact: "function" in lower case and
// "VALUE " with a trailing blank both fall through to the single default option.
INSTANTIATE_TEST_SUITE_P(
    Keys, SecondOptionsTest,
    ::testing::Values(
        SecondLevel{"Function", "FUNCTION", {{"an", "ON"}, {"aus", "OFF"}}, {"an", "aus"}},
        SecondLevel{"ListSelect",
                    "LISTSELECT",
                    {{"n\u00e4chster", "NEXT"},
                     {"vorheriger", "PREVIOUS"},
                     {"-----", "-----"},
                     {"1", "1"},
                     {"2", "2"},
                     {"3", "3"},
                     {"4", "4"},
                     {"5", "5"},
                     {"6", "6"},
                     {"7", "7"},
                     {"8", "8"},
                     {"9", "9"},
                     {"10", "10"}},
                    {"n\u00e4chster", "vorheriger"}},
        SecondLevel{"Value",
                    "VALUE",
                    {{"1. Wert", "1.VALUE"}, {"2. Wert", "2.VALUE"}, {"3. Wert", "3.VALUE"}},
                    {"1. Wert", "2. Wert", "3. Wert"}},
        SecondLevel{"LowerCase", "function", setOnly, setTranslated},
        SecondLevel{"Empty", "", setOnly, setTranslated},
        SecondLevel{"Set", "SET", setOnly, setTranslated},
        SecondLevel{"TrailingBlank", "VALUE ", setOnly, setTranslated}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandServerTest, TranslatorAnswerGoesToTheListUnchanged) {
  // A number in place of a text shows whether the caption is converted on its way: it must arrive
  // as an I4 of 42, not as the text "42".
  host.script("Translator.Translate", Variant(std::int32_t{42}));
  std::string key = "FUNCTION";
  server->GetSecondOptions(key);

  const RecordedOption& on = host.optionLists().back()->options().at(0);
  EXPECT_EQ(on.caption.kind(), Variant::Kind::I4);
  EXPECT_EQ(on.caption.rawI4(), 42);
  EXPECT_EQ(on.key.toText(), "ON");
}

// A host call to fail, counted from 1, and the number of options already in the list at that
// moment.
struct FailingCall {
  const char* name;
  std::size_t callNumber;
  std::size_t optionsAdded;
};

void PrintTo(const FailingCall& call, std::ostream* os) {
  *os << call.name;
}

class CommandServerFailureTest : public CommandServerTest,
                                 public ::testing::WithParamInterface<FailingCall> {};

// Calls: 1 Create, then per option Translator, Translate, AddOption.
TEST_P(CommandServerFailureTest, StopsThereAndReleasesThePartlyFilledList) {
  host.log().failCallNumber(GetParam().callNumber);
  try {
    server->GetFirstOptions();
    FAIL() << "GetFirstOptions succeeded";
  } catch (const com::Error& e) {
    EXPECT_EQ(e.code(), com::codes::hostError);
  }
  // The failing call is itself logged, so an equal count means that nothing was called after it.
  EXPECT_EQ(host.calls().size(), GetParam().callNumber);
  // When Create fails there is no list to look at, and at(0) below would throw.
  if (GetParam().callNumber == 1) {
    EXPECT_TRUE(host.optionLists().empty());
    return;
  }
  RecordedOptionList* list = host.optionLists().at(0).get();
  EXPECT_EQ(list->options().size(), GetParam().optionsAdded);
  // The raw pointer adds no reference, so the one left is the host's own; a second would mean the
  // server leaked the list while the error passed through.
  EXPECT_EQ(refsOf(list), 1u);
}

// Option n takes calls 3n-1 to 3n+1. The second Translate is therefore call 6 with one option
// added, and the third AddOption is call 10 with two.
INSTANTIATE_TEST_SUITE_P(Calls, CommandServerFailureTest,
                         ::testing::Values(FailingCall{"Create", 1, 0},
                                           FailingCall{"FirstTranslator", 2, 0},
                                           FailingCall{"SecondTranslate", 6, 1},
                                           FailingCall{"ThirdAddOption", 10, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandServerTest, WithoutAHelperTheOptionsFail) {
  // Undoes what SetUp stored. The list is created before the helper is first needed, so one exists
  // by the time the error is raised and its release can be checked below.
  code().pluginHelper = Variant();
  try {
    server->GetFirstOptions();
    FAIL() << "GetFirstOptions succeeded";
  } catch (const com::Error& e) {
    EXPECT_EQ(e.code(), com::codes::objectNotSet);
  }
  EXPECT_EQ(refsOf(host.optionLists().at(0).get()), 1u);
}

// The pairs sit just outside what the option lists offer: "0" and "11" around the entries 1 to 10,
// "4.VALUE" after the third value, the separator's own key, and the default SET pair.
TEST_F(CommandServerTest, KeysOutsideTheTablesChangeNothingAndAnswerEmpty) {
  const std::pair<std::string, std::string> keys[] = {{"SET", "SET"},
                                                      {"", ""},
                                                      {"LISTSELECT", "-----"},
                                                      {"listselect", "0"},
                                                      {"LISTSELECT", "11"},
                                                      {"VALUE", "4.VALUE"},
                                                      {"value", ""}};
  // Plain auto copies each const pair, so the server gets strings it could modify and the table
  // stays intact.
  for (auto [first, second] : keys) {
    std::int32_t value = 7;
    const Variant answer = server->ExecuteCommand(first, second, value, {}, {});
    EXPECT_TRUE(answer.isEmpty()) << first << "/" << second;
  }
  // Checked once after the loop, so a host call made for any of the pairs fails the test.
  EXPECT_TRUE(host.calls().empty());
}

// Goes through the dispatch face instead of the typed interface. The lower-case "name" finds Name,
// so the lookup ignores case.
TEST_F(CommandServerTest, MembersAnswerByName) {
  const Variant byName(server);
  EXPECT_EQ(com::get(byName, "name").toText(), "KelvoInterfaceTest");
  com::call(byName, "GetFirstOptions");
  EXPECT_EQ(lastOptions().size(), 3u);
  Variant key("VALUE");
  // The key is passed by reference as a Variant, and the next check shows that its text comes back
  // unchanged.
  const Variant list = com::call(byName, "GetSecondOptions", com::ref(key));
  EXPECT_EQ(key.toText(), "VALUE");
  EXPECT_EQ(com::identity(list.toObject()), com::identity(host.optionLists().back()));
  EXPECT_EQ(lastOptions().size(), 3u);
}

}  // namespace
}  // namespace kelvo::testing
