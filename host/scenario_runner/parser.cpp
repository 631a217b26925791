/*
 * Builds a Script from text by cutting it into lines, tokenizing each one and walking its tokens
 * with a TokenCursor. parseStatement picks a branch by the first keyword, and host actions and
 * plug-in members go on to parseHost and parseCall. Mistakes found on the way surface as
 * ParseFailure; parseLine catches it and returns the message, and parseScript adds the line number
 * and stops at the first error. Keywords are recognised by their position in a list, so a list and
 * the case numbers that follow it must change together.
 */
#include "host/scenario_runner/parser.h"

#include "host/scenario_runner/parse_parts.h"
#include "platform/com/call_log.h"
#include "platform/com/dispatch.h"

namespace kelvo::scenario {

namespace {

// The members each interface offers a scenario, from the table of the
// members a host calls.
std::string memberList(host::PluginFace face) {
  // Compares with the member taken last, so entries of one name that follow each other in the
  // table are listed once; this relies on the table keeping them together.
  std::string out;
  std::string_view last;
  for (const host::PluginMember& m : host::pluginMembers) {
    if (m.face != face || m.name == last) continue;
    out += (out.empty() ? "" : ", ") + std::string(m.name);
    last = m.name;
  }
  return out;
}

// Finds the member first, then reads what its table entry asks for: args holds one character per
// argument, n for a 32-bit number and any other for a text.
PluginCall parseCall(TokenCursor& in, host::PluginFace face) {
  const std::string_view name = in.peekedWord();
  // A member may be there without arguments and with them (WindowState
  // reads and writes): the arguments that follow choose.
  const host::PluginMember* bare = nullptr;
  const host::PluginMember* full = nullptr;
  for (const host::PluginMember& m : host::pluginMembers) {
    if (m.face != face || !com::equalsIgnoreCase(m.name, name)) continue;
    (m.args.empty() ? bare : full) = &m;
  }
  // The lines below dereference the member that was found, so in.fail must not return here.
  if (!bare && !full) {
    in.fail("a member of " + std::string(host::faceWord(face)) + " (" + memberList(face) + ")");
  }
  in.word("a member");
  // WindowState alone takes the entry without arguments, WindowState 2 the one with them. A member
  // with a single entry uses that one whatever follows, and the reads below then report a missing
  // argument.
  const host::PluginMember* member = (in.atEnd() && bare) || !full ? bare : full;
  PluginCall call{member, {}};
  for (char kind : member->args) {
    const std::string what = "an argument of " + std::string(member->name);
    call.args.push_back(kind == 'n' ? Value::ofNumber(in.int32(what))
                                    : Value::ofText(in.text(what)));
  }
  return call;
}

// The button may be left out at the end of a line and is then the left one.
MouseButton mouseButton(TokenCursor& in) {
  if (in.atEnd()) return MouseButton::Left;
  switch (in.oneOf({"left", "right", "middle"}, "left, right or middle")) {
    case 0:
      return MouseButton::Left;
    case 1:
      return MouseButton::Right;
    default:
      return MouseButton::Middle;
  }
}

// The position in the list is the answer: off is 0 and gives false, on is 1 and gives true.
bool onOff(TokenCursor& in) {
  return in.oneOf({"off", "on"}, "on or off") == 1;
}

// `fail OBJECT.MEMBER [N|always]` or `fail none`.
Statement parseFail(TokenCursor& in) {
  // Tested before the name is split, because none has no dot and would be refused below.
  if (in.acceptWord("none")) return HostFailNone{};
  const std::string_view name = in.peekedWord();
  const std::size_t dot = name.find('.');
  // Exactly one dot with text on both sides is accepted: A.B passes, while AB, .B, A. and A.B.C
  // fail.
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size() ||
      name.find('.', dot + 1) != std::string_view::npos) {
    in.fail("OBJECT.MEMBER or none after fail");
  }
  // Without a count the failure applies to one call. The name is copied out of the token here,
  // before in.word moves past it.
  HostFail fail{std::string(name.substr(0, dot)), std::string(name.substr(dot + 1)), 1};
  in.word("OBJECT.MEMBER");
  if (in.acceptWord("always")) {
    fail.count = com::CallLog::always;
  } else if (!in.atEnd()) {
    fail.count = in.atLeast(1, "a count of calls or always");
  }
  return fail;
}

// Reads the action and then its arguments in the order they stand on the line. A new action
// belongs at the end of the list with a case of its own, and show, now the default branch, then
// needs its number; inserting one earlier shifts the cases after it.
Statement parseHost(TokenCursor& in) {
  const std::size_t action = in.oneOf(
      {"send", "desk", "blackout", "freeze", "submaster", "flash", "select", "view", "project",
       "command", "rig", "beat", "master", "speed", "soundtolight", "go", "module", "fail", "show"},
      "a host action (send, desk, blackout, freeze, submaster, flash, select, view, project, "
      "command, rig, beat, master, speed, soundtolight, go, module, fail, show)");
  switch (action) {
    case 0: {
      const std::int32_t code = in.int32("a message code");
      const std::int32_t arg1 = in.int32("the message's first argument");
      return HostSend{code, arg1, in.int32("the message's second argument")};
    }
    case 1: {
      const std::int32_t channel = in.int32("a channel");
      return HostDesk{channel, in.int32("a channel value")};
    }
    case 2:
      return HostSwitch{HostSwitch::What::Blackout, onOff(in)};
    case 3:
      return HostSwitch{HostSwitch::What::Freeze, onOff(in)};
    case 4: {
      // The optional word set is kept as a flag, so the level is read the same way with and
      // without it.
      const bool typed = in.acceptWord("set");
      const std::int32_t submaster = in.int32("a submaster");
      return HostSubmaster{submaster, in.int32("the submaster's level"), typed};
    }
    case 5: {
      const std::int32_t submaster = in.int32("a submaster");
      return HostFlash{submaster, onOff(in)};
    }
    case 6:
      return HostSelect{in.int32("a device number")};
    case 7:
      return HostView{in.oneOf({"exec", "edit"}, "exec or edit") == 1};
    case 8: {
      const std::size_t step = in.oneOf({"new", "open", "save", "name"}, "new, open, save or name");
      // The list position is cast straight to the enum, so new, open and save must keep the order
      // of HostProject::Step. The fourth word, name, carries two texts and becomes a statement of
      // its own.
      if (step < 3) return HostProject{static_cast<HostProject::Step>(step)};
      std::string name = in.text("the project's name");
      if (!in.acceptWord("file")) in.fail("file after the project's name");
      return HostProjectNames{std::move(name), in.text("the project's file name")};
    }
    case 9: {
      std::string module = in.text("the command's module");
      std::string first = in.text("the command's first selection");
      std::string second = in.text("the command's second selection");
      return HostRunCommand{std::move(module), std::move(first), std::move(second),
                            in.int32("the command's value")};
    }
    case 10:
      return HostRig{in.text("a rig file")};
    case 11: {
      // List positions start at 0 and the source numbers at 1: analyser gives 1, tool gives 2.
      const auto source =
          static_cast<std::int32_t>(in.oneOf({"analyser", "tool"}, "analyser or tool") + 1);
      return HostBeat{source, in.int32("beats per minute")};
    }
    case 12:
      return HostMaster{in.int32("the master's level")};
    case 13: {
      const std::int32_t speed = in.int32("an effect speed");
      return HostEffectSpeed{speed, in.int32("an effect")};
    }
    case 14:
      return HostSoundToLight{onOff(in)};
    case 15:
      return HostSceneGo{};
    case 16:
      // Both forms share one type: load carries a file and the number 0, unload an empty file and
      // a number of at least 1, so the number tells them apart.
      if (in.oneOf({"load", "unload"}, "load or unload") == 0) {
        return HostModule{in.text("a module file"), 0};
      }
      return HostModule{{}, in.atLeast(1, "a plug-in's number")};
    case 17:
      return parseFail(in);
    default: {
      const bool save = in.oneOf({"open", "save"}, "open or save") == 1;
      return HostShow{save, in.text("a show file")};
    }
  }
}

// Each branch consumes its own arguments and leaves anything after them to the in.end() call in
// parseLine.
Statement parseStatement(TokenCursor& in) {
  const std::size_t keyword =
      in.oneOf({"click", "press", "release", "pick", "type", "close", "activate", "edit", "plugin",
                "tool", "window", "server", "host", "wait", "expect", "skip", "picture"},
               "a statement");
  switch (keyword) {
    case 0: {
      ControlRef target = parseControl(in, "a control after click");
      // No row is stored as an empty optional, which keeps a plain click distinct from a click on
      // row 0.
      if (!in.acceptWord("row")) return Click{std::move(target), std::nullopt};
      return Click{std::move(target), in.atLeast(0, "a row after row")};
    }
    case 1:
    case 2: {
      ControlRef target =
          parseControl(in, keyword == 1 ? "a control after press" : "a control after release");
      // Parts in braces are evaluated from left to right, so the button is read after the control.
      // Keyword 1 is press and 2 is release, which the last part records.
      return Press{std::move(target), mouseButton(in), keyword == 1};
    }
    case 3: {
      ControlRef target = parseControl(in, "a control after pick");
      // A quoted entry picks by text and a bare number by position, so pick X "2" and pick X 2
      // differ; positions from -1 up are accepted.
      if (in.peekKind(Token::Kind::Text)) return Pick{std::move(target), in.text("an entry")};
      return Pick{std::move(target), in.atLeast(-1, "a list position or an entry's text")};
    }
    case 4: {
      ControlRef target = parseControl(in, "a control after type");
      return Type{std::move(target), in.text("the text to type")};
    }
    case 5:
      return Close{parseWindow(in, "a window after close")};
    case 6:
      return Activate{parseWindow(in, "a window after activate")};
    case 7: {
      ControlRef target = parseControl(in, "a list view after edit");
      // A caption edit leaves the sub-item empty; sub-item numbers start at 1, so the two cannot
      // be confused.
      if (in.oneOf({"caption", "subitem"}, "caption or subitem") == 0) {
        return Edit{std::move(target), std::nullopt, in.text("the new caption")};
      }
      const int subItem = in.atLeast(1, "a sub-item number");
      return Edit{std::move(target), subItem, in.text("the new text")};
    }
    case 8:
      return parseCall(in, host::PluginFace::Plugin);
    case 9:
      return parseCall(in, host::PluginFace::Tool);
    case 10:
      return parseCall(in, host::PluginFace::Window);
    case 11:
      return parseCall(in, host::PluginFace::Server);
    case 12:
      return parseHost(in);
    case 13: {
      if (!in.acceptWord("until")) return Wait{in.atLeast(0, "milliseconds or until")};
      Expectation expectation = parseExpectation(in);
      // A list of one word serves as a required keyword, and its position is of no interest.
      // parseExpectation has to stop in front of within for this to work.
      in.oneOf({"within"}, "within after the expectation");
      return WaitUntil{std::move(expectation), in.atLeast(0, "milliseconds after within")};
    }
    case 14:
      return parseExpectation(in);
    case 15:
      in.oneOf({"calls"}, "calls after skip");
      return SkipCalls{};
    default:
      return Picture{parseWindow(in, "a window after picture")};
  }
}

}  // namespace

// The tokenizer returns its error while the parser throws, and both end up as the same string
// here. An empty optional is a success without a statement, not an error.
std::variant<std::optional<Statement>, std::string> parseLine(std::string_view line) {
  auto lexed = tokenize(line);
  if (auto* error = std::get_if<LexError>(&lexed)) return error->message;
  auto& tokens = std::get<std::vector<Token>>(lexed);
  if (tokens.empty()) return std::optional<Statement>{};
  TokenCursor in(std::move(tokens));
  try {
    Statement statement = parseStatement(in);
    // Comes after the statement so that words left over on the line are refused instead of
    // ignored.
    in.end();
    return std::optional<Statement>{std::move(statement)};
  } catch (const ParseFailure& failure) {
    return failure.message;
  }
}

std::variant<Script, ParseError> parseScript(std::string_view text) {
  constexpr std::string_view bom = "\xEF\xBB\xBF";
  // The mark is removed before the first line is cut, since it would otherwise become part of the
  // first word.
  if (text.starts_with(bom)) text.remove_prefix(bom.size());
  Script script;
  int number = 0;
  while (!text.empty()) {
    ++number;
    const std::size_t eol = text.find('\n');
    const std::string_view line = text.substr(0, eol);
    // The last line may lack a line end, and then the whole rest is removed, which ends the loop.
    // The carriage return of a CRLF stays on the line and the tokenizer skips it as a blank.
    text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
    auto parsed = parseLine(line);
    if (auto* error = std::get_if<std::string>(&parsed)) return ParseError{number, *error};
    if (auto& statement = std::get<std::optional<Statement>>(parsed)) {
      script.lines.push_back(Line{number, std::move(*statement)});
    }
  }
  return script;
}

}  // namespace kelvo::scenario
