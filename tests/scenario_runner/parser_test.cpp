/*
 * These tests hold tokenize, parseLine and parseScript to the scenario language, from single
 * tokens up to whole scripts. parseLine gives either an error text or an optional Statement:
 * parsed unwraps the statement, parsedAs picks the wanted type out of it, and errorOf returns the
 * error instead. On a mismatch parsed and parsedAs note a test failure and return a default value,
 * so the test runs on. Error texts are compared word for word, so a new wording in the parser has
 * to be made here too.
 */
#include <gtest/gtest.h>

#include "host/scenario_runner/lexer.h"
#include "host/scenario_runner/parser.h"

namespace kelvo::scenario {
namespace {

Statement parsed(std::string_view line) {
  auto r = parseLine(line);
  if (auto* error = std::get_if<std::string>(&r)) {
    // ADD_FAILURE does not leave the function, so a statement is still returned and callers need
    // no check of their own.
    ADD_FAILURE() << line << ": " << *error;
    return SkipCalls{};
  }
  auto& s = std::get<std::optional<Statement>>(r);
  EXPECT_TRUE(s.has_value()) << line;
  return s ? *s : Statement{SkipCalls{}};
}

template <class T>
T parsedAs(std::string_view line) {
  Statement s = parsed(line);
  // True for the types that Expectation can hold, such as ExpectBox. Those sit two variants deep,
  // Statement and then Expectation, while a type such as Click is held by Statement directly and
  // takes the other branch.
  if constexpr (std::is_constructible_v<Expectation, T>) {
    auto* e = std::get_if<Expectation>(&s);
    if (!e || !std::holds_alternative<T>(*e)) {
      ADD_FAILURE() << line << " parsed as another statement";
      // The caller goes on to read fields of this value, so each T used here has to be
      // default-constructible.
      return T{};
    }
    return std::get<T>(*e);
  } else {
    if (!std::holds_alternative<T>(s)) {
      ADD_FAILURE() << line << " parsed as another statement";
      return T{};
    }
    return std::get<T>(s);
  }
}

// A line that parses gives "(parsed)", which equals none of the expected messages, so a line
// wrongly accepted shows up as a plain mismatch.
std::string errorOf(std::string_view line) {
  auto r = parseLine(line);
  if (auto* error = std::get_if<std::string>(&r)) return *error;
  return "(parsed)";
}

TEST(Lexer, TextsKeepBlanksAndUnescapeQuotesAndBackslashes) {
  auto r = tokenize(R"(type W.c "a \"b\" \\ # c" # comment)");
  auto& tokens = std::get<std::vector<Token>>(r);
  // The # within the quotes is text and the one after them opens a comment, which leaves three
  // tokens: type, W.c and the text.
  ASSERT_EQ(tokens.size(), 3u);
  EXPECT_EQ(tokens[2].kind, Token::Kind::Text);
  EXPECT_EQ(tokens[2].text, R"(a "b" \ # c)");
  // quotedText is the way back: it adds the outer quotes and escapes the inner quotes and the
  // backslash again.
  EXPECT_EQ(quotedText(tokens[2].text), R"("a \"b\" \\ # c")");
}

TEST(Lexer, NumbersAreDecimalWithOptionalMinusAndFraction) {
  // The first three are numbers. 5x, 1. with no digit after the point, a lone minus and 0x10 come
  // out as words, not as errors.
  auto r = tokenize("-5 12 1844.787 5x 1. - 0x10");
  auto& tokens = std::get<std::vector<Token>>(r);
  const std::vector<Token::Kind> kinds{
      Token::Kind::Number, Token::Kind::Number, Token::Kind::Number, Token::Kind::Word,
      Token::Kind::Word,   Token::Kind::Word,   Token::Kind::Word};
  // The loop below indexes both lists by the size of one, so unequal lengths must stop the test
  // here.
  ASSERT_EQ(tokens.size(), kinds.size());
  for (std::size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(tokens[i].kind, kinds[i]) << i;
}

TEST(Parser, ControlsArraysAndProperties) {
  const Click c = parsedAs<Click>("click KelvoTestMixer.AnAus(3)");
  EXPECT_EQ(c.target.window, "KelvoTestMixer");
  // An index in parentheses stays part of the control's name, unlike the [2] of an entry further
  // down, which becomes a number.
  EXPECT_EQ(c.target.control, "AnAus(3)");
  EXPECT_FALSE(c.row);

  const ExpectProperty p = parsedAs<ExpectProperty>("expect W.AnAus(0).caption = \"An\"");
  EXPECT_EQ(p.target.control, "AnAus(0)");
  EXPECT_EQ(p.property, "caption");
  EXPECT_EQ(p.value, Value::ofText("An"));

  const ExpectProperty w = parsedAs<ExpectProperty>("expect KelvoTestMain.loaded = False");
  // With two parts the last is the property and the target is the window itself, so the control's
  // name is empty.
  EXPECT_TRUE(w.target.control.empty());
  EXPECT_EQ(w.value, Value::ofBoolean(false));

  const ExpectEntry e = parsedAs<ExpectEntry>("expect KelvoTestMessages.capture[2] = \"x\"");
  EXPECT_EQ(e.target.control, "capture");
  EXPECT_EQ(e.index, 2);
  EXPECT_EQ(e.text, "x");

  // An optional tells row 0 from no row at all, which the plain click above gives.
  EXPECT_EQ(parsedAs<Click>("click KelvoTestCommands.LV row 0").row, 0);
  EXPECT_EQ(parsedAs<Press>("release W.c right").button, MouseButton::Right);
  EXPECT_TRUE(parsedAs<Press>("press W.c").down);
  // -1 is the lowest position allowed; -2 is refused among the errors below.
  EXPECT_EQ(std::get<int>(parsedAs<Pick>("pick W.c -1").entry), -1);
  EXPECT_EQ(std::get<std::string>(parsedAs<Pick>("pick W.c \"Edit\"").entry), "Edit");
  EXPECT_EQ(parsedAs<Edit>("edit W.LV subitem 2 \"x\"").subItem, 2);
  EXPECT_FALSE(parsedAs<Edit>("edit W.LV caption \"x\"").subItem);
}

TEST(Parser, ResultValues) {
  EXPECT_EQ(parsedAs<ExpectResult>("expect result = Empty").value, Value::empty());
  EXPECT_EQ(parsedAs<ExpectResult>("expect result = -1.5").value, Value::ofNumber(-1.5));
  EXPECT_EQ(parsedAs<ExpectResult>("expect result = True").value, Value::ofBoolean(true));
  // An = inside the quotes belongs to the text. Between two texts it makes an option, with or
  // without blanks around it, as the next line shows.
  EXPECT_EQ(parsedAs<ExpectResult>("expect result = \"a=b\"").value, Value::ofText("a=b"));
  EXPECT_EQ(parsedAs<ExpectResult>("expect result = \"On\"=\"1\" \"Off\" = \"0\"").value,
            Value::ofOptions({{"On", "1"}, {"Off", "0"}}));
}

TEST(Parser, CallsOfTheHostIntoThePlugin) {
  const PluginCall m = parsedAs<PluginCall>("plugin messagehandle 9 1 -2");
  // Member names are found in any case and come back in their declared spelling.
  EXPECT_EQ(m.member->name, "MessageHandle");
  EXPECT_EQ(m.args,
            (std::vector<Value>{Value::ofNumber(9), Value::ofNumber(1), Value::ofNumber(-2)}));
  // WindowState can go without its argument, where MessageHandle with two of its three is an
  // error.
  EXPECT_TRUE(parsedAs<PluginCall>("window WindowState").args.empty());
  EXPECT_EQ(parsedAs<PluginCall>("window WindowState 40000").args.size(), 1u);
  const PluginCall x = parsedAs<PluginCall>("server ExecuteCommand \"a\" \"b\" 5");
  EXPECT_EQ(x.member->face, host::PluginFace::Server);
  EXPECT_EQ(x.args[1], Value::ofText("b"));
}

TEST(Parser, HostActionsAndWaits) {
  const HostFail f = parsedAs<HostFail>("host fail Helper.MyStream always");
  EXPECT_EQ(f.object, "Helper");
  EXPECT_EQ(f.member, "MyStream");
  EXPECT_EQ(f.count, com::CallLog::always);
  // Without a count the call fails once.
  EXPECT_EQ(parsedAs<HostFail>("host fail Messages.Send").count, 1);
  EXPECT_EQ(parsedAs<HostFail>("host fail Messages.Send 3").count, 3);
  // No field is looked at; parsedAs itself notes a failure if the line gives another statement.
  parsedAs<HostFailNone>("host fail none");
  const HostProjectNames n = parsedAs<HostProjectNames>("host project name \"A\" file \"b.lmv\"");
  EXPECT_EQ(n.file, "b.lmv");
  EXPECT_EQ(parsedAs<HostSwitch>("host freeze on").what, HostSwitch::What::Freeze);
  EXPECT_FALSE(parsedAs<HostSubmaster>("host submaster 2 9").typed);
  // The word set turns typed on and does not shift the numbers, so 9 is the level in both forms.
  const HostSubmaster set = parsedAs<HostSubmaster>("host submaster set 2 9");
  EXPECT_TRUE(set.typed);
  EXPECT_EQ(set.level, 9);
  const HostBeat beat = parsedAs<HostBeat>("host beat tool 120");
  // The word for the source is turned into a number: analyser gives 1 and tool gives 2.
  EXPECT_EQ(beat.source, 2);
  EXPECT_EQ(beat.bpm, 120);
  EXPECT_EQ(parsedAs<HostBeat>("host beat analyser 60").source, 1);
  EXPECT_EQ(parsedAs<HostModule>("host module load \"m.so\"").file, "m.so");
  EXPECT_EQ(parsedAs<HostModule>("host module unload 2").plugin, 2);
  EXPECT_EQ(parsedAs<Picture>("picture kelvo-host").window, "kelvo-host");

  const WaitUntil w =
      parsedAs<WaitUntil>("wait until KelvoTestPerformance.BStart.enabled = True within 5000");
  EXPECT_EQ(w.ms, 5000);
  EXPECT_TRUE(std::holds_alternative<ExpectProperty>(w.expectation));
  const WaitUntil b = parsedAs<WaitUntil>("wait until box within 10");
  // A bare box names no text, so the field stays empty rather than holding an empty string.
  EXPECT_FALSE(std::get<ExpectBox>(b.expectation).text);
}

TEST(Parser, BoxesAndCallLists) {
  const ExpectBox one = parsedAs<ExpectBox>("expect box \"Plugin init\"");
  // A single text is the box's text; a title comes in only as the first of two.
  EXPECT_FALSE(one.title);
  EXPECT_EQ(one.text, "Plugin init");
  const ExpectBox two = parsedAs<ExpectBox>("expect box \"Title\" \"Text\"");
  EXPECT_EQ(two.title, "Title");

  const ExpectCalls calls = parsedAs<ExpectCalls>(
      "expect calls Helper.MyStream() ; Stream.SetChannel(I2 5, &I4 *, *) ; "
      "HostModuleInfo.Title(STR \"Plugin Test\")");
  ASSERT_EQ(calls.calls.size(), 3u);
  EXPECT_TRUE(calls.calls[0].args.empty());
  const CallPattern& set = calls.calls[1];
  ASSERT_EQ(set.args.size(), 3u);
  EXPECT_EQ(set.args[0].value, Value::ofNumber(5));
  // The & sets byRef, and a * after a kind leaves just the value open. A * alone, as in the third
  // argument, leaves the kind open too.
  EXPECT_TRUE(set.args[1].byRef);
  EXPECT_FALSE(set.args[1].value);
  EXPECT_TRUE(set.args[2].anyArgument);
  // describe writes the pattern in the notation it was read from.
  EXPECT_EQ(calls.calls[2].describe(), "HostModuleInfo.Title(STR \"Plugin Test\")");
}

TEST(Parser, WhatWasNotUnderstood) {
  // The messages share one form, what was expected and what was got. At the end of the input they
  // say so, and a number out of range is followed by its reason in parentheses.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"frobnicate W.c", "expected a statement, got \"frobnicate\""},
      {"click", "expected a control after click, got end of line"},
      {"click KelvoTestMain",
       "expected a control after click written Window.control, got "
       "\"KelvoTestMain\""},
      {"click W.c extra", "expected end of line, got \"extra\""},
      {"type W.c \"open", "expected the closing quote of \"open\", got end of line"},
      {"type W.c \"a\\n\"", "expected \\\" or \\\\ in a text, got \\n"},
      {"expect W.c.enabled = \"yes\"", "expected True or False, got \"yes\""},
      {"expect W.c.colour = \"#ff0000\"",
       "expected a control property (caption, text, enabled, visible, checked, index, count, "
       "color, tooltip), got \"colour\""},
      {"expect W.c.count = 1.5", "expected a number, got 1.5 (not a whole number of 32 bits)"},
      {"plugin Start",
       "expected a member of plugin (Init, Term, Enable, Disable, Configure, "
       "PluginName, DefaultPluginName, ModuleInfo, MessageHandle), got \"Start\""},
      {"plugin MessageHandle 9 1", "expected an argument of MessageHandle, got end of line"},
      {"tool ViewMode 99999999999",
       "expected an argument of ViewMode, got 99999999999 (not a whole number of 32 bits)"},
      {"expect call Messages.Send(I4 9, I2)", "expected a value or * after I2, got ')'"},
      {"expect call Messages.Send(INT 9)",
       "expected an argument (a kind: I2, I4, UI1, BOOL, R8, STR, OBJ, EMPTY, MISSING, NULL; a "
       "value; or *), got \"INT\""},
      {"expect calls A.B() ; ", "expected a call written OBJECT.MEMBER(ARGS), got end of line"},
      {"host fail Send", "expected OBJECT.MEMBER or none after fail, got \"Send\""},
      {"host fail Messages.Send 0", "expected a count of calls or always, got 0 (less than 1)"},
      {"wait until result = 5", "expected within after the expectation, got end of line"},
      {"wait -1", "expected milliseconds or until, got -1 (less than 0)"},
      {"pick W.c -2", "expected a list position or an entry's text, got -2 (less than -1)"},
  };
  for (const auto& [line, message] : cases) EXPECT_EQ(errorOf(line), message) << line;
}

TEST(Parser, ScriptsKeepLineNumbersAndStopAtTheFirstBadLine) {
  // The script opens with a UTF-8 byte order mark and mixes CRLF with LF; neither may end up in a
  // statement.
  auto good = parseScript("\xEF\xBB\xBF# a comment\r\n\r\nplugin Init\r\n   \nexpect box\n");
  auto& script = std::get<Script>(good);
  ASSERT_EQ(script.lines.size(), 2u);
  EXPECT_EQ(script.lines[0].number, 3);
  EXPECT_EQ(script.lines[1].number, 5);

  auto bad = parseScript("plugin Init\n\nexpect nothing\nclick\n");
  auto& error = std::get<ParseError>(bad);
  EXPECT_EQ(error.line, 3);
  EXPECT_EQ(error.message,
            "expected Window.PROPERTY, Window.control.PROPERTY or Window.control[N], got "
            "\"nothing\"");
}

}  // namespace
}  // namespace kelvo::scenario
