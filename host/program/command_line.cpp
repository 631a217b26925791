/*
 * Turns the program's arguments into a CommandLine or throws std::invalid_argument with the text
 * for the user. parseCommandLine lets Qt split the arguments, checks repeats and then the table of
 * exclusions, and only then reads the values, so the later steps can rely on those rules. Paths go
 * through ArgumentBytes to keep their original bytes, while other values are read as text.
 * readCommandLineEarly wraps this for use before an application object exists: it drops Qt's own
 * options and turns the exception into a returned error. runsOffscreen and displayAvailable look
 * only at argv and the environment.
 */
#include "host/program/command_line.h"

#include "host/command_line_text.h"
#include "host/program/argument_bytes.h"
#include "host/program/outputs_over_inputs.h"

#include <QCommandLineParser>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iostream>
#include <iterator>
#include <stdexcept>

namespace kelvo::host {

namespace {

// Nothing means the option was not given; an option given with an empty value still returns an
// empty string. Callers can dereference the result once they know the option is set.
std::optional<std::string> single(const QCommandLineParser& parser, const QString& name) {
  const QStringList values = parser.values(name);
  if (values.isEmpty()) return std::nullopt;
  if (values.size() > 1) {
    throw std::invalid_argument("--" + name.toStdString() + " may be given only once");
  }
  return values.front().toStdString();
}

// A path given once at most, as the bytes it was given as.
std::optional<std::string> singlePath(const QCommandLineParser& parser, ArgumentBytes& bytes,
                                      const QString& name) {
  // single is called only for its checks, that the option is there and not repeated. Its text is
  // dropped, because a name that is not UTF-8 would not survive the way through QString.
  if (!single(parser, name)) return std::nullopt;
  return bytes.of(name, parser.value(name));
}

// The options that need libola (real DMX and RDM), which a build without it
// leaves out.
constexpr const char* dmxOptions[] = {"dmx-out",  "dmx-in",  "dmx-priority", "dmx-name",
                                      "ola-port", "rig-rdm", "rdm",          "rdm-set"};

// The names are C strings, so they are compared by content; == would compare addresses.
bool isDmxOption(const char* name) {
  return std::any_of(std::begin(dmxOptions), std::end(dmxOptions),
                     [name](const char* dmx) { return std::strcmp(name, dmx) == 0; });
}

DmxSettings dmxSettings(const QCommandLineParser& parser) {
  DmxSettings dmx;
  // Without libola these options are never declared to the parser, and QCommandLineParser warns
  // when asked for an option it does not know. The defaults are returned before any such question.
  if (!hasDmx) return dmx;
  if (const auto out = single(parser, "dmx-out")) dmx.outUniverses = parseOutUniverses(*out);
  if (const auto in = single(parser, "dmx-in")) dmx.inUniverse = parseInUniverse(*in);
  if (const auto port = single(parser, "ola-port")) dmx.port = parseOlaPort(*port);
  if (const auto priority = single(parser, "dmx-priority")) {
    dmx.priority = parseDmxPriority(*priority);
  }
  if (const auto name = single(parser, "dmx-name")) dmx.sourceName = parseDmxName(*name);
  // Gets the settings as a whole, so it has to follow the last field read.
  checkDmxSettings(dmx);
  return dmx;
}

std::optional<std::uint32_t> rigRdmUniverse(const QCommandLineParser& parser) {
  if (!hasDmx) return std::nullopt;
  const auto universe = single(parser, "rig-rdm");
  if (!universe) return std::nullopt;
  return parseUniverse("--rig-rdm", *universe);
}

// --rdm-set's universe, then the UID, the parameter and the value that
// follow it on the line.
std::optional<RdmSetRequest> rdmSetRequest(const QCommandLineParser& parser) {
  if (!hasDmx) return std::nullopt;
  const auto universe = single(parser, "rdm-set");
  if (!universe) return std::nullopt;
  const QStringList rest = parser.positionalArguments();
  // The parser takes the universe as the option's own value, so "--rdm-set 1 7a70:00000001
  // dmx_start_address 100" leaves three plain arguments: UID, parameter and value.
  if (rest.size() != 3) {
    throw std::invalid_argument(
        "--rdm-set needs UNIVERSE UID PARAMETER VALUE (such as --rdm-set 1 7a70:00000001 "
        "dmx_start_address 100)");
  }
  RdmSetRequest request;
  request.universe = parseUniverse("--rdm-set", *universe);
  request.uid = rest[0].toStdString();
  try {
    request.setting = rdmSettingNamed(rest[1].toStdString());
  } catch (const RdmRequestError& e) {
    // readCommandLineEarly catches std::invalid_argument, so the error is passed on as that type,
    // with the option it belongs to in front.
    throw std::invalid_argument(std::string("--rdm-set: ") + e.what());
  }
  request.value = rest[2].toStdString();
  return request;
}

// The options that may not be given together: when any of `given` is set,
// none of `excluded` may be, and `needs` (when named) must be. "{scenarios}"
// in the message stands for the scenario option given (--fault-sweep, else
// --script). Checked in this order, so the first rule broken is the one
// reported.
struct Exclusion {
  std::initializer_list<const char*> given;
  std::initializer_list<const char*> excluded;
  const char* message;
  // One of these is enough, not all of them. Empty means that the rule requires nothing.
  std::initializer_list<const char*> needs = {};
};

// A clash counts whichever option is named first, so a pair needs listing on one side only: --rig
// with --show is refused by the rule of --show. Order decides the message: "--rdm 1 --timeout 5"
// breaks the rule of --timeout first and is told what --timeout needs. The initializer lists do
// not own their names; being part of this static table keeps their arrays alive as long as it.
const Exclusion exclusions[] = {
    {{"script"}, {"fault-sweep"}, "--script and --fault-sweep exclude each other"},
    {{"screenshots"}, {}, "--screenshots needs --tour", {"tour"}},
    // The tour prints the boxes it acknowledges, nothing else.
    {{"tour"}, {"trace"}, "--tour takes no --trace"},
    {{"timeout"},
     {},
     "--timeout needs --script, --fault-sweep or --validate",
     {"script", "fault-sweep", "validate"}},
    {{"ola-port"},
     {},
     "--ola-port needs --dmx-out, --dmx-in, --rig-rdm, --rdm or --rdm-set",
     {"dmx-out", "dmx-in", "rig-rdm", "rdm", "rdm-set"}},
    {{"rdm"}, {"rdm-set"}, "--rdm and --rdm-set exclude each other"},
    // They speak to olad and end: no module, rig, scenario or window.
    {{"rdm", "rdm-set"},
     {"module",  "registry", "register",    "unregister", "rig",          "rig-rdm",
      "info",    "trace",    "record",      "dmx-out",    "dmx-priority", "dmx-name",
      "dmx-in",  "script",   "fault-sweep", "validate",   "tour",         "screenshots",
      "timeout", "junit",    "sweep-limit", "strictness", "seed"},
     "--rdm and --rdm-set take no other option but --headless and --ola-port"},
    {{"dmx-priority", "dmx-name"}, {}, "--dmx-priority and --dmx-name need --dmx-out", {"dmx-out"}},
    {{"junit"},
     {},
     "--junit needs --script, --fault-sweep or --validate",
     {"script", "fault-sweep", "validate"}},
    {{"sweep-limit"}, {}, "--sweep-limit needs --fault-sweep", {"fault-sweep"}},
    {{"tour"},
     {"info", "script", "fault-sweep", "register", "unregister", "registry"},
     "--tour takes no --info, --script, --fault-sweep, --register, --unregister or --registry"},
    {{"register"}, {"unregister"}, "--register and --unregister exclude each other"},
    {{"record"},
     {"info", "script", "fault-sweep", "validate", "tour", "register", "unregister"},
     "--record takes no --info, --script, --fault-sweep, --validate, --tour, --register or "
     "--unregister"},
    {{"register", "unregister"},
     {"module", "info", "script", "fault-sweep", "rig", "rig-rdm"},
     "--register and --unregister take no --module, --info, {scenarios}, --rig or --rig-rdm"},
    {{"rig-rdm"}, {"rig", "tour"}, "--rig-rdm takes no --rig or --tour"},
    {{"dmx-out", "dmx-in"},
     {"info", "tour", "register", "unregister"},
     "--dmx-out and --dmx-in take no --info, --tour, --register or --unregister"},
    {{"script", "fault-sweep"}, {"info"}, "{scenarios} and --info exclude each other"},
    // Each scenario loads its modules privately: a registry would go unread.
    {{"script", "fault-sweep"}, {"registry"}, "{scenarios} takes no --registry"},
    {{"validate"},
     {"module", "registry", "register", "unregister", "info", "tour", "script", "fault-sweep",
      "rig", "trace", "dmx-out", "dmx-in"},
     "--validate takes no --module, --registry, --register, --unregister, --info, --tour, "
     "--script, --fault-sweep, --rig, --trace, --dmx-out or --dmx-in"},
    {{"strictness", "seed"}, {}, "--strictness and --seed need --validate", {"validate"}},
    // A show brings its own rig.
    {{"show"},
     {"rig", "rig-rdm", "info", "tour", "script", "fault-sweep", "validate", "register",
      "unregister"},
     "--show takes no --rig, --rig-rdm, --info, --tour, --script, --fault-sweep, --validate, "
     "--register or --unregister"},
};

// Whether the option is set; false for one this build leaves out.
bool given(const QCommandLineParser& parser, const char* name) {
  // The test of the build comes first, so that isSet is not asked about an undeclared option.
  return (hasDmx || !isDmxOption(name)) && parser.isSet(QString::fromLatin1(name));
}

// False for an empty list, so a rule with nothing excluded can be broken only through its needs.
bool anyGiven(const QCommandLineParser& parser, std::initializer_list<const char*> names) {
  return std::any_of(names.begin(), names.end(),
                     [&parser](const char* name) { return given(parser, name); });
}

// Every option but these is given once at most, a flag too.
constexpr const char* repeatable[] = {"module", "script", "fault-sweep"};

// optionNames lists an option once for each time it was given. That also catches a doubled flag
// such as "--headless --headless", which has no values for single to count.
void checkRepeats(const QCommandLineParser& parser) {
  QStringList seen;
  for (const QString& name : parser.optionNames()) {
    const bool many = std::any_of(std::begin(repeatable), std::end(repeatable),
                                  [&name](const char* r) { return name == QLatin1String(r); });
    if (!many && seen.contains(name)) {
      throw std::invalid_argument("--" + name.toStdString() + " may be given only once");
    }
    seen << name;
  }
}

void checkExclusions(const QCommandLineParser& parser) {
  const auto broken = [&parser](const Exclusion& rule) {
    // A rule is idle until one of its `given` options is set. The size test keeps a rule without
    // needs from counting as unmet.
    return anyGiven(parser, rule.given) &&
           (anyGiven(parser, rule.excluded) ||
            (rule.needs.size() > 0 && !anyGiven(parser, rule.needs)));
  };
  const auto rule = std::find_if(std::begin(exclusions), std::end(exclusions), broken);
  if (rule == std::end(exclusions)) return;
  std::string message = rule->message;
  const std::string placeholder = "{scenarios}";
  if (const auto at = message.find(placeholder); at != std::string::npos) {
    // The first rule has already refused both scenario options together, so at most one is set
    // here. "--register a --fault-sweep b" names --fault-sweep in the message; when neither is
    // set, as in "--register a --module b", it names --script.
    message.replace(at, placeholder.size(),
                    given(parser, "fault-sweep") ? "--fault-sweep" : "--script");
  }
  throw std::invalid_argument(message);
}

// The text as lines of at most `width` characters, indented by two and
// the lines that continue by four.
std::string wrapped(const QString& text, qsizetype width) {
  std::string out;
  QString line = "  ";
  for (const QString& word : text.split(' ')) {
    // A line of 70 characters still takes a word of 8 at width 79 (70 + 1 + 8 = 79), but a word of
    // 9 starts a new line. The test against 4 keeps a word longer than the width from leaving
    // behind a line of nothing but indentation; such a word stays whole and runs over.
    if (line.size() > 4 && line.size() + 1 + word.size() > width) {
      out += line.toStdString() + "\n";
      line = "    ";
    }
    // A fresh line already ends in its indentation, so only later words need a space before them.
    if (!line.endsWith(' ')) line += ' ';
    line += word;
  }
  return out + line.toStdString() + "\n";
}

// The exit status for --help, each case on a line of its own, and where the
// long explanations are.
std::string shortExitStatus() {
  std::string out = "\nExit status:\n";
  // The cases stand in one text, separated by "; ", and each is wrapped on its own.
  for (const QString& part : QString::fromUtf8(usage::exitStatus).split("; ")) {
    out += wrapped(part, 79);
  }
  return out + "The manual page, kelvo-host(1), explains every option in full.\n";
}

}  // namespace

// The values are read only after all checks on combinations have passed. Nothing is returned in
// part: any failure leaves by exception.
CommandLine parseCommandLine(const QStringList& arguments, std::vector<std::string> raw) {
  ArgumentBytes bytes(std::move(raw));
  QCommandLineParser parser;
  // The README's Command line section is the one source of these texts.
  QString description =
      QString::fromUtf8(usage::summary) + "\n\n" + QString::fromUtf8(usage::synopsis);
  if (!hasDmx) {
    description +=
        "\n\nThis kelvo-host was built without libola: it has no real DMX, and\n"
        "--dmx-out, --dmx-in, --dmx-priority, --dmx-name, --ola-port, --rig-rdm, --rdm and\n"
        "--rdm-set are left out.";
  }
  parser.setApplicationDescription(description);
  parser.addHelpOption();
  parser.addVersionOption();
  for (const usage::Option& option : usage::options) {
    // An option left undeclared is unknown to the parser, so giving it makes parse fail below.
    if (!hasDmx && isDmxOption(option.name)) continue;
    parser.addOption(
        QCommandLineOption(option.name, QString::fromUtf8(option.brief), option.valueName));
  }
  // parse reports failure to the caller, where QCommandLineParser::process would print the error
  // and end the program itself. Help and version therefore have to be handled by hand.
  if (!parser.parse(arguments)) throw std::invalid_argument(parser.errorText().toStdString());
  if (parser.isSet("help")) {
    // Printed here and not with showHelp, which would exit before the exit status could follow.
    std::cout << parser.helpText().toStdString() << shortExitStatus() << std::flush;
    std::exit(0);
  }
  // showVersion ends the process, so nothing below runs for --version.
  if (parser.isSet("version")) parser.showVersion();
  // Repeats come first: a doubled option is reported ahead of a clash with another one.
  checkRepeats(parser);
  checkExclusions(parser);
  // Scenario files follow --script or --fault-sweep, the UID, parameter and
  // value --rdm-set; no other run takes plain arguments.
  const bool sweep = parser.isSet("fault-sweep");
  // --rdm-set is asked for through given, since a build without libola does not declare it.
  if (!parser.isSet("script") && !sweep && !given(parser, "rdm-set") &&
      !parser.positionalArguments().isEmpty()) {
    throw std::invalid_argument("unexpected argument \"" +
                                parser.positionalArguments().front().toStdString() + "\"");
  }

  CommandLine line;
  // Each call takes the next matching argument not yet taken, so the values are asked for in the
  // order the parser lists them.
  for (const QString& m : parser.values("module")) line.modules.push_back(bytes.of("module", m));
  line.registry = singlePath(parser, bytes, "registry");
  line.registerPath = singlePath(parser, bytes, "register");
  line.unregisterPath = singlePath(parser, bytes, "unregister");
  line.rig = singlePath(parser, bytes, "rig");
  line.show = singlePath(parser, bytes, "show");
  // One list is enough, as --script and --fault-sweep cannot both be set by now. For "--script a b
  // c" the option's value a goes in first, then the plain arguments b and c.
  std::vector<std::string>& files = sweep ? line.faultSweep : line.scripts;
  const QString filesOption = sweep ? "fault-sweep" : "script";
  for (const QString& f : parser.values(filesOption)) files.push_back(bytes.of(filesOption, f));
  // --rdm-set takes its words from the positional arguments.
  if (!given(parser, "rdm-set")) {
    // With neither scenario option set there are no plain arguments left here, since the check
    // above refused them; the list then stays empty.
    for (const QString& f : parser.positionalArguments()) files.push_back(bytes.of({}, f));
  }
  if (const auto timeout = single(parser, "timeout")) {
    bool ok = false;
    // toInt clears ok for text that is not a number, such as "2.5", and for one too large for an
    // int. 0 does convert and is refused by the range test.
    line.timeoutSeconds = QString::fromStdString(*timeout).toInt(&ok);
    if (!ok || line.timeoutSeconds < 1) {
      throw std::invalid_argument("--timeout needs a whole number of seconds above 0, not \"" +
                                  *timeout + "\"");
    }
  }
  line.validate = singlePath(parser, bytes, "validate");
  if (const auto strictness = single(parser, "strictness")) {
    bool ok = false;
    line.strictness = QString::fromStdString(*strictness).toInt(&ok);
    if (!ok || line.strictness < 1 || line.strictness > 10) {
      throw std::invalid_argument("--strictness needs a whole number from 1 to 10, not \"" +
                                  *strictness + "\"");
    }
  }
  if (const auto seed = single(parser, "seed")) {
    bool ok = false;
    // toUInt itself refuses "-1" and 4294967296, so ok alone covers the range; 0 is a valid seed.
    line.seed = QString::fromStdString(*seed).toUInt(&ok);
    if (!ok) {
      throw std::invalid_argument("--seed needs a whole number from 0 to 4294967295, not \"" +
                                  *seed + "\"");
    }
  }
  line.junit = singlePath(parser, bytes, "junit");
  if (const auto limit = single(parser, "sweep-limit")) {
    bool ok = false;
    const qulonglong calls = QString::fromStdString(*limit).toULongLong(&ok);
    // Without the option the default of CommandLine stays; a limit of 0 is refused and does not
    // mean unlimited.
    if (!ok || calls < 1) {
      throw std::invalid_argument("--sweep-limit needs a whole number of calls above 0, not \"" +
                                  *limit + "\"");
    }
    line.sweepLimit = static_cast<std::size_t>(calls);
  }
  line.headless = parser.isSet("headless");
  line.info = parser.isSet("info");
  line.trace = parser.isSet("trace");
  line.tour = parser.isSet("tour");
  line.screenshots = singlePath(parser, bytes, "screenshots");
  line.record = singlePath(parser, bytes, "record");
  line.dmx = dmxSettings(parser);
  line.rigRdm = rigRdmUniverse(parser);
  // The dereference relies on given: a set option makes single return a value.
  if (given(parser, "rdm")) line.rdmList = parseUniverse("--rdm", *single(parser, "rdm"));
  line.rdmSet = rdmSetRequest(parser);
  // Gets the whole line, so it comes after the last path is filled in; a path read below this call
  // would not be seen by it.
  refuseOutputsOverInputs(line);
  return line;
}

namespace {

// Works on the bare argv, without a parser. The character after the match must end the argument or
// be "=", so "--rdm" does not match "--rdm-set", where a "-" follows. Equal first n characters
// mean the argument has at least n, so reading argv[i][n] stays within it.
bool hasFlag(int argc, char** argv, std::initializer_list<const char*> flags) {
  for (int i = 1; i < argc; ++i) {
    for (const char* flag : flags) {
      const std::size_t n = std::strlen(flag);
      if (std::strncmp(argv[i], flag, n) == 0 && (argv[i][n] == '\0' || argv[i][n] == '=')) {
        return true;
      }
    }
  }
  return false;
}

// The options QGuiApplication and QApplication read themselves, and
// whether each takes the next argument as its value.
struct QtOption {
  const char* name;
  // Decides whether readCommandLineEarly also skips the argument that follows.
  bool value;
};
constexpr QtOption qtOptions[] = {
    {"-platform", true},      {"-platformpluginpath", true},
    {"-platformtheme", true}, {"-plugin", true},
    {"-qmljsdebugger", true}, {"-qwindowgeometry", true},
    {"-geometry", true},      {"-qwindowicon", true},
    {"-icon", true},          {"-qwindowtitle", true},
    {"-title", true},         {"-session", true},
    {"-display", true},       {"-name", true},
    {"-style", true},         {"-stylesheet", true},
    {"-reverse", false},      {"-widgetcount", false},
    {"-nograb", false},       {"-dograb", false},
    {"-sync", false},
};

// Expects the name without "=VALUE" and with its dash. Null means the option is not Qt's and goes
// to our parser.
const QtOption* qtOption(const QString& name) {
  for (const QtOption& option : qtOptions) {
    if (name == QLatin1String(option.name)) return &option;
  }
  return nullptr;
}

// -h, -v, or both as -hv: the usage and the version.
bool isOurShortOption(const QString& argument) {
  if (argument.size() < 2 || argument[0] != '-' || argument[1] == '-') return false;
  const QString letters = argument.mid(1);
  // For "-hv" one h and one v make 2, the number of letters, so it matches; "-hx" counts 1 of 2
  // and does not. A lone "-" and anything starting with "--" were turned away above.
  return letters.count('h') + letters.count('v') == letters.size();
}

}  // namespace

bool runsOffscreen(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (isOurShortOption(QString::fromLocal8Bit(argv[i]))) return true;
  }
  // Options that keep their windows, such as --tour and --record, are not listed. A new option
  // that runs without a window has to be added here.
  return hasFlag(argc, argv,
                 {"--headless", "--info", "--register", "--unregister", "--script", "--fault-sweep",
                  "--validate", "--rdm", "--rdm-set", "--help", "--help-all", "--version"});
}

bool displayAvailable() {
  // Qt's test is true for an unset variable and for an empty one, so DISPLAY="" counts as no
  // display.
  return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
         !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

EarlyCommandLine readCommandLineEarly(int argc, char** argv) {
  // Qt's own options (-platform, -style, ...) are the application object's;
  // ours are read here without them, so that every other short option is
  // refused whether or not there is a display.
  QStringList arguments{QString::fromLocal8Bit(argv[0])};
  for (int i = 1; i < argc; ++i) {
    const QString argument = QString::fromLocal8Bit(argv[i]);
    // Only the part before "=" is looked up, so "-style=fusion" is found as -style; without "="
    // that part is the whole argument.
    if (const QtOption* qt = qtOption(argument.section('=', 0, 0))) {
      // In "-platform offscreen --info" the word offscreen is skipped too, or it would reach our
      // parser as a plain argument. A value joined by "=" needs no skip, and the bound covers an
      // option standing last without its value.
      if (qt->value && !argument.contains('=') && i + 1 < argc) ++i;
      continue;
    }
    // The usage and the version print through the application object.
    if (isOurShortOption(argument)) return {};
    arguments << argument;
  }
  // parseCommandLine would print and exit for --help and --version, so they must be caught before
  // it is called.
  if (hasFlag(argc, argv, {"--help", "--help-all", "--version"})) return {};
  try {
    // The raw arguments still hold the Qt options dropped from `arguments`. ArgumentBytes finds
    // values by their text and not by position, so the two lists need not line up.
    return {parseCommandLine(arguments, std::vector<std::string>(argv, argv + argc)), std::nullopt};
  } catch (const std::invalid_argument& e) {
    // The message is copied into the result, so it outlives the exception. An exception of another
    // type is not caught here and reaches the caller.
    return {std::nullopt, e.what()};
  }
}

}  // namespace kelvo::host
