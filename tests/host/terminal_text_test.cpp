// Text from outside as the host shows it: nothing in it acts on a terminal
// or starts a line of its own, invalid UTF-8 shows as bytes, and a long
// text is shortened, also in the trace of a call.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "host/text/terminal_text.h"
#include "host/trace_line.h"
#include "platform/com/dispatch_interface.h"
#include "platform/com/error.h"

namespace kelvo::host {
namespace {

struct Shown {
  const char* name;
  std::string text;
  std::string shown;
};

void PrintTo(const Shown& s, std::ostream* out) {
  *out << s.name;
}

class VisibleTextTest : public ::testing::TestWithParam<Shown> {};

TEST_P(VisibleTextTest, EscapesWhatATerminalWouldAct) {
  EXPECT_EQ(visibleText(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, VisibleTextTest,
    ::testing::Values(
        Shown{"plain", "Spot 1", "Spot 1"},
        Shown{"utf8", "Kan\u00e4le \u20ac \U0001F600", "Kan\u00e4le \u20ac \U0001F600"},
        Shown{"lineBreaks", "a\r\nkelvo-host: forged", "a\\r\\nkelvo-host: forged"},
        Shown{"tab", "a\tb", "a\\tb"},
        Shown{"escapeSequence", "\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
        Shown{"nulAndDel", std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
        Shown{"c1Controls",
              "\xc2\x9b"
              "2J\xc2\x85",
              "\\u009b2J\\u0085"},
        Shown{"strayBytes", "\xff\xfe ok \x80", "\\xff\\xfe ok \\x80"},
        Shown{"cutSequence", "a\xe2\x82", "a\\xe2\\x82"},
        Shown{"overlong", "\xc0\xaf", "\\xc0\\xaf"},
        Shown{"surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShortVisibleText, ALongTextShowsItsFirstCharactersAndItsLength) {
  EXPECT_EQ(shortVisibleText(std::string(200, 'k')), std::string(200, 'k'));
  EXPECT_EQ(shortVisibleText(std::string(100000, 'k')),
            std::string(50, 'k') + "... (100000 characters)");
  // Characters, not bytes, and escaped as visibleText escapes them.
  std::string umlauts;
  for (int i = 0; i < 300; ++i) umlauts += "\u00e4";
  umlauts += "\n";
  std::string head;
  for (int i = 0; i < 50; ++i) head += "\u00e4";
  EXPECT_EQ(shortVisibleText(umlauts), head + "... (301 characters)");
  EXPECT_EQ(shortVisibleText("\x1b" + std::string(300, 'x')),
            "\\x1b" + std::string(49, 'x') + "... (301 characters)");
}

// The trace shows a call's long texts shortened: arguments, the answer and
// the error alike.
TEST(TraceLine, ShortensEveryLongTextOfTheCall) {
  const std::string longText(300000, 'k');
  const std::string shown = std::string(50, 'k') + "... (300000 characters)";
  com::CallLog log;
  const std::array<com::Variant, 2> args{com::Variant(longText), com::Variant(7)};
  log.run("Helper", "Say", com::CallKind::Method, args, [&] { return com::Variant(longText); });
  try {
    log.run("Helper", "Fail", com::CallKind::Method, {},
            [&]() -> com::Variant { throw com::Error(com::codes::fail, longText); });
  } catch (const com::Error&) {
  }
  ASSERT_EQ(log.calls().size(), 2u);
  EXPECT_EQ(traceLine(log.calls()[0]), "Helper.Say(STR \"" + shown + "\", I4 7) -> " + shown);
  EXPECT_EQ(traceLine(log.calls()[1]), "Helper.Fail() !! " + shown);
}

}  // namespace
}  // namespace kelvo::host
