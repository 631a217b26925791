/*
 * Runs a plug-in module through five independent checks, each of which makes an offscreen
 * application, loads the module afresh into a host and drives it through PluginDriver. The checks
 * cover the answers of the members, the identity rules of QueryInterface, the balance of
 * references around single calls, what the module still holds once the host is gone, and calls
 * made to the host after Term. The helpers measure an object from outside, by its own AddRef,
 * Release and QueryInterface, so they need the object to be held by somebody else meanwhile. The
 * order of calls within a check matters: Init comes before the window calls, Term is the last
 * member called, and the host lets go after it.
 */
#include "host/validator/object_checks.h"

#include <array>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QString>

#include "core/host_api/plugin_interfaces.h"
#include "host/text/terminal_text.h"
#include "host/validator/check_process.h"
#include "host/validator/hosted_module.h"
#include "host/validator/late_binding.h"
#include "host/validator/raw_module.h"
#include "host/validator/release_probe.h"
#include "platform/com/error.h"

namespace kelvo::validator {

namespace {

using I4 = std::numeric_limits<std::int32_t>;

// The arguments each code is sent with: plain, signed, and the extremes.
constexpr std::array<std::array<std::int32_t, 2>, 5> messageArguments{{
    {0, 0},
    {1, -1},
    {I4::max(), I4::min()},
    {I4::min(), I4::max()},
    {-1, 65535},
}};

// The label a message call is reported under: code 3 with the second set of arguments gives
// "MessageHandle(3, 1, -1)", so a failure names the exact call to repeat.
std::string messageText(std::int32_t code, std::int32_t arg1, std::int32_t arg2) {
  return "MessageHandle(" + std::to_string(code) + ", " + std::to_string(arg1) + ", " +
         std::to_string(arg2) + ")";
}

// Every code 0..63 with each set of arguments; each must be answered.
void everyMessage(const CheckContext& context, host::PluginDriver& plugin, const char* when) {
  // 64 codes with 5 sets of arguments make 320 calls a round. The value of an answer is not looked
  // at here, only that the call comes back through called().
  for (std::int32_t code = 0; code < 64; ++code) {
    for (const std::array<std::int32_t, 2>& args : messageArguments) {
      context.called(messageText(code, args[0], args[1]) + " " + when,
                     [&] { return plugin.messageHandle(code, args[0], args[1]); });
    }
  }
}

// For members that report success as a bool. `what` is the same text the call ran under, so both
// kinds of failure read alike.
void expectTrue(bool answer, const std::string& what) {
  expect(answer, what + " answered false");
}

// The references an object holds now, as its own AddRef and Release tell.
std::uint32_t referencesOf(com::Unknown& object) {
  // Release answers the count left after it, which is the count before the pair: an object with 3
  // references goes to 4 and back, and 3 is returned. Somebody must hold a reference already, or
  // the Release would delete the object.
  object.addRef();
  return object.release();
}

// The object's IUnknown, which is its identity, without a reference more.
com::Unknown* identityOf(com::Unknown& object) {
  // The pointer comes back as void* and is taken as com::Unknown, which fits because IUnknown was
  // what was asked for.
  auto* unknown = static_cast<com::Unknown*>(object.queryInterface(com::Unknown::iid));
  expect(unknown != nullptr, "QueryInterface(IUnknown) on the plug-in object answered none");
  // Gives back the reference the query added. The pointer returned is therefore borrowed: it is
  // good for comparing, and lives only as long as another holder keeps the object.
  unknown->release();
  return unknown;
}

// An interface to ask for, with the name that failure messages give it.
struct Face {
  const char* name;
  com::Guid iid;
};

// QueryInterface between every two of the object's interfaces: each is
// there, each answers the same IUnknown, twice (stable), from each of the
// others (symmetric and transitive), and an unknown interface is refused.
void expectIdentity(const CheckContext& context, com::Unknown& object, const char* what,
                    const std::vector<Face>& faces) {
  // Hides the function of the same name above, and differs in that its message says which
  // interface the question started from. Here too the answer is borrowed and serves only for
  // comparison.
  const auto identityOf = [&](com::Unknown& from, const char* fromName) {
    auto* unknown = static_cast<com::Unknown*>(from.queryInterface(com::Unknown::iid));
    expect(unknown != nullptr,
           std::string(what) + ": QueryInterface(IUnknown) from " + fromName + " answered none");
    unknown->release();
    return unknown;
  };
  context.step(std::string("QueryInterface on the ") + what);
  // Taken before the first query, as the baseline for the two count checks at the end.
  const std::uint32_t before = referencesOf(object);
  com::Unknown* const self = identityOf(object, "the object");
  // The second half of the stability test: the same question to the same pointer must give the
  // address already kept in `self`.
  expect(identityOf(object, "the object") == self,
         std::string(what) + ": QueryInterface(IUnknown) answered two different objects");
  // Each interface answered with one reference more; checked before the
  // pointer is used or released, as a missing AddRef would let the
  // releases below delete the object under the host.
  const auto query = [&](com::Unknown& on, const Face& face) {
    // Counts are read on `object`, which the caller holds, and not on the new pointer. With 2
    // references before the query there must be 3 after it; still 2 means the pointer came without
    // a reference of its own.
    const std::uint32_t was = referencesOf(object);
    auto* answer = static_cast<com::Unknown*>(on.queryInterface(face.iid));
    // A refused interface goes back as null without a count check, so that the caller can fail
    // with a message naming the pair of interfaces it was asked for.
    if (!answer) return answer;
    const std::uint32_t now = referencesOf(object);
    expect(now == was + 1, std::string(what) + ": QueryInterface(" + face.name +
                               ") handed out a pointer without AddRef (" + std::to_string(now) +
                               " references after it, " + std::to_string(was) + " before)");
    return answer;
  };
  // Each face serves as the start and as the target, itself included: four faces make 16 pairs,
  // three make 9.
  for (const Face& from : faces) {
    auto* a = query(object, from);
    expect(a != nullptr, std::string(what) + " lacks " + from.name);
    expect(identityOf(*a, from.name) == self,
           std::string(what) + ": IUnknown from " + from.name + " is another object");
    for (const Face& to : faces) {
      auto* b = query(*a, to);
      expect(b != nullptr, std::string(what) + ": " + to.name + " is not reached from " +
                               from.name + " (QueryInterface is not symmetric)");
      // The way back from `b` to the starting interface. While `back` is held the object has three
      // references above the baseline, for `a`, `b` and `back`.
      auto* back = query(*b, from);
      expect(back != nullptr, std::string(what) + ": " + from.name + " is not reached back from " +
                                  to.name + " (QueryInterface is not transitive)");
      expect(identityOf(*b, to.name) == self,
             std::string(what) + ": " + to.name + " from " + from.name + " is another object");
      // Each pointer gives back its own reference, so the next pair starts with only that of `a`
      // outstanding.
      back->release();
      b->release();
    }
    a->release();
  }
  constexpr com::Guid unknownIid = com::Guid::parse("{0D2F4A66-91C3-4B7E-8E21-5C7A3B9F0E14}");
  // An object that answers whatever it is asked would pass the loops above; this question, for an
  // interface outside the lists, catches it. A pointer handed out all the same is released before
  // the check fails.
  void* none = object.queryInterface(unknownIid);
  if (none) static_cast<com::Unknown*>(none)->release();
  expect(none == nullptr, std::string(what) + " answered an interface it cannot have");
  // The queries made above have been paired with releases by now, so a difference is a reference
  // that a QueryInterface or Release miscounted.
  const std::uint32_t after = referencesOf(object);
  expect(after == before, std::string(what) + ": QueryInterface and Release left " +
                              std::to_string(after) + " references, " + std::to_string(before) +
                              " before");
  // referencesOf ignores what AddRef answers, so that value is judged here: on an object of 2
  // references AddRef must answer 3 and Release 2.
  const std::uint32_t up = object.addRef();
  const std::uint32_t down = object.release();
  expect(up == before + 1 && down == before,
         std::string(what) + ": AddRef answered " + std::to_string(up) + " and Release " +
             std::to_string(down) + " on an object of " + std::to_string(before) + " references");
}

// What the plug-in object must answer to. A face added to one of these lists becomes compulsory
// for that kind of object, and is tried against all the others in its list.
const std::vector<Face> pluginFaces{{"IUnknown", com::Unknown::iid},
                                    {"IDispatch", com::IDispatch::iid},
                                    {"IKelvoPlugin", IKelvoPlugin::iid},
                                    {"IKelvoModule", IKelvoModule::iid}};
// The tool window must be reachable both as IKelvoTool and as IExternalWindow, with one identity
// behind the two.
const std::vector<Face> toolFaces{{"IUnknown", com::Unknown::iid},
                                  {"IDispatch", com::IDispatch::iid},
                                  {"IKelvoTool", IKelvoTool::iid},
                                  {"IExternalWindow", IExternalWindow::iid}};
// Used only when the plug-in has a command server.
const std::vector<Face> serverFaces{{"IUnknown", com::Unknown::iid},
                                    {"IDispatch", com::IDispatch::iid},
                                    {"ICommandServer", ICommandServer::iid}};

// The texts a module information record holds, as (property, text).
using RecordTexts = std::vector<std::pair<std::string, std::string>>;

// Copies the texts out, so the result stays as it was even if the record is altered later. Values
// of other kinds are passed over, and the order of setInOrder is kept so that two copies can be
// compared place by place.
RecordTexts textsOf(const host::ModuleInfoObject& record) {
  RecordTexts texts;
  for (const auto& [property, value] : record.setInOrder()) {
    if (value.kind() == com::Variant::Kind::Str) texts.emplace_back(property, value.rawText());
  }
  return texts;
}

// Two reads in a row: each gives a record of its own, the second leaves
// the first as the host holds it, and every text is UTF-8 without NUL.
void expectFreshModuleInfo(const CheckContext& context, host::PluginDriver& plugin,
                           const char* when) {
  const std::string what = std::string("ModuleInfo ") + when;
  const com::Ptr<host::ModuleInfoObject> first =
      context.called(what, [&] { return plugin.readModuleInfo(); });
  // The copy against which the same record is compared after the second read.
  const RecordTexts held = textsOf(*first);
  for (const auto& [property, text] : held) {
    expect(text.find('\0') == std::string::npos,
           what + ": " + property + " holds a NUL character: \"" + host::visibleText(text) + "\"");
    // Decoding puts a replacement character where bytes are not valid UTF-8, so encoding again
    // gives other bytes: a lone FF comes back as EF BF BD. Only valid text survives the round trip
    // unchanged.
    expect(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUtf8() ==
               QByteArray::fromStdString(text),
           what + ": " + property + " is not valid UTF-8: \"" + host::visibleText(text) + "\"");
  }
  const com::Ptr<host::ModuleInfoObject> second =
      context.called(what + " read again", [&] { return plugin.readModuleInfo(); });
  // Comparing addresses is sound because `first` is still held: a new record cannot have been
  // placed in the memory of the old one.
  expect(second.get() != first.get(),
         what + " read again answered the record of the read before, not a new one");
  // Reads the first record once more, not the second, to see whether the second read reached into
  // it.
  const RecordTexts now = textsOf(*first);
  for (std::size_t i = 0; i < held.size(); ++i) {
    const std::string was = held[i].first + " was \"" + host::visibleText(held[i].second) + "\"";
    // Property name and text must both match. The size is tested first because the record may have
    // lost texts: with 5 held and 4 now, the fifth fails and the message gives only what it was.
    expect(i < now.size() && now[i] == held[i],
           what + " read again changed the record the host held from the read before: " + was +
               (i < now.size() ? ", now \"" + host::visibleText(now[i].second) + "\"" : ""));
  }
}

}  // namespace

// Walks the plug-in through a whole life and judges the answers: before Init, after it, with the
// window shown, and down to Term.
void checkPluginMembers(const CheckContext& context) {
  // Declared before `hosted`, and so destroyed after it: the plug-in is let go while the
  // application still exists. The other checks keep the same order.
  const auto app = offscreenApplication();
  context.step("loading the module into the host");
  HostedModule hosted(context.module());
  host::PluginDriver& plugin = hosted.plugin();
  expectFreshModuleInfo(context, plugin, "before Init");
  // PluginName, which the host reads by name, answers as through the
  // interface; the other members by name follow.
  const std::string name = context.called("PluginName", [&] { return plugin.pluginName(); });
  const std::string byName =
      context.called("PluginName by name", [&] { return plugin.defaultPluginName(); });
  expect(byName == name, "PluginName by name answered \"" + host::visibleText(byName) +
                             "\", through IKelvoPlugin \"" + host::visibleText(name) + "\"");
  expectMembersByName(context, plugin, host::PluginFace::Plugin);
  everyMessage(context, plugin, "before Init");
  // Init must answer true on the repeated call too, and both calls get the longer-named limit
  // initBudget in place of the default one.
  for (const char* init : {"Init", "Init a second time"}) {
    expectTrue(context.called(
                   init, [&] { return plugin.init(); }, initBudget),
               init);
  }
  expectFreshModuleInfo(context, plugin, "after Init");
  context.called("Enable", [&] { return plugin.enable(); });
  everyMessage(context, plugin, "after Init, no window open");
  expectMembersByName(context, plugin, host::PluginFace::Server);
  // A plug-in without a tool window skips this part and still has to pass the rest.
  if (plugin.hasTool()) {
    context.called("loadWindow", [&] { return plugin.loadWindow(); });
    context.called("showWindow", [&] { return plugin.showWindow(); });
    settle();
    everyMessage(context, plugin, "with the tool window shown");
    // The members of both window interfaces are called here, between showWindow and unloadWindow,
    // because they are to be tried with the window shown.
    expectMembersByName(context, plugin, host::PluginFace::Tool);
    expectMembersByName(context, plugin, host::PluginFace::Window);
    context.called("unloadWindow", [&] { return plugin.unloadWindow(); });
  }
  // Disable and Configure are called with the window already unloaded and before Term.
  context.called("Disable", [&] { return plugin.disable(); });
  context.called("Configure", [&] { return plugin.configure(); });
  expectTrue(context.called("Term", [&] { return plugin.term(); }), "Term");
  // The letting go itself happens when `hosted` is destroyed on return; the step is named
  // beforehand so that it covers that.
  context.step("the host lets go of the plug-in after Term");
}

// Applies the identity rules to up to three objects. Init is not called, so they must hold for the
// objects as they are right after loading.
void checkIdentity(const CheckContext& context) {
  const auto app = offscreenApplication();
  context.step("loading the module into the host");
  HostedModule hosted(context.module());
  host::PluginDriver& plugin = hosted.plugin();
  expectIdentity(context, *plugin.object(), "plug-in object", pluginFaces);
  // The tool window is optional, and a null pointer skips it. The Ptr holds a reference
  // throughout, which the baseline count inside expectIdentity then includes.
  if (const com::Ptr<com::Unknown> tool = plugin.moduleInfo()->toolWindow()) {
    expectIdentity(context, *tool, "tool window", toolFaces);
  }
  if (const com::Ptr<ICommandServer>& server = plugin.commandServer()) {
    expectIdentity(context, *server, "command server", serverFaces);
  }
}

// Brackets single calls with counts of the plug-in object and its tool window. Each call must be
// even by itself, so loadWindow may not keep a reference for unloadWindow to give back.
void checkReferenceCounts(const CheckContext& context) {
  const auto app = offscreenApplication();
  context.step("loading the module into the host");
  HostedModule hosted(context.module());
  host::PluginDriver& plugin = hosted.plugin();
  com::Unknown& object = *plugin.object();
  // Held to the end of the check, so the window can still be counted after unloadWindow and Term.
  // Without a tool window both of its counts are 0 and compare equal.
  const com::Ptr<com::Unknown> tool = plugin.moduleInfo()->toolWindow();
  // The host keeps the module information it read last, and with it a
  // reference to the tool window: read once before counting, each read
  // after it replaces that one.
  context.called("ModuleInfo", [&] { return plugin.readModuleInfo(); });
  // Learnt before the members are called; the probe later compares the object's answer with it.
  com::Unknown* const self = identityOf(object);
  const auto balanced = [&](const char* member, const std::function<void()>& call,
                            std::chrono::milliseconds budget = callBudget) {
    const std::uint32_t before = referencesOf(object);
    const std::uint32_t toolBefore = tool ? referencesOf(*tool) : 0;
    context.called(member, call, budget);
    settle();
    // The number is what the object's own Release claims is left. The probe below tests that claim
    // before the number is used for anything else.
    const std::uint32_t after = referencesOf(object);
    // The host still holds its references, so the Release of the check's
    // own must have left the object alive; a module that deleted it then
    // would crash the host's end on it, so the check ends at once.
    context.step(std::string("QueryInterface(IUnknown) on the plug-in object after ") + member);
    // Empty means that the object lives and still has the same identity; a text says how the probe
    // ended.
    if (const std::optional<std::string> dead = deadAfterRelease(object, self)) {
      failAtOnce("after " + std::string(member) + ", Release deleted the plug-in object while " +
                 std::to_string(after) + (after == 1 ? " reference" : " references") +
                 " remained: QueryInterface(IUnknown) on it then " + *dead);
    }
    // With 2 references before the call and 3 after it, the call kept one.
    expect(after == before, std::string(member) + " left the plug-in object with " +
                                std::to_string(after) + " references, " + std::to_string(before) +
                                " before: a reference leaked");
    const std::uint32_t toolAfter = tool ? referencesOf(*tool) : 0;
    expect(toolAfter == toolBefore, std::string(member) + " left the tool window with " +
                                        std::to_string(toolAfter) + " references, " +
                                        std::to_string(toolBefore) + " before: a reference leaked");
  };
  // The lambdas drop what the members answer, since only counts matter here; the answers of Init
  // and Term are judged in checkPluginMembers.
  balanced("ModuleInfo", [&] { plugin.readModuleInfo(); });
  balanced("PluginName", [&] { plugin.pluginName(); });
  balanced(
      "Init", [&] { plugin.init(); }, initBudget);
  balanced("Enable", [&] { plugin.enable(); });
  // All 64 messages run as one measured call under one time limit, so a reference kept by each
  // message would show as 64 too many.
  balanced("MessageHandle", [&] {
    for (std::int32_t code = 0; code < 64; ++code) plugin.messageHandle(code, 1, 1);
  });
  balanced("Configure", [&] { plugin.configure(); });
  if (plugin.hasTool()) {
    balanced("loadWindow", [&] { plugin.loadWindow(); });
    balanced("showWindow", [&] { plugin.showWindow(); });
    balanced("isOpen", [&] { plugin.isOpen(); });
    // Writes back the state just read, which exercises the getter and the setter in one measured
    // call.
    balanced("WindowState", [&] { plugin.setWindowState(plugin.windowState()); });
    balanced("ViewMode", [&] { plugin.viewMode(1); });
    balanced("AskToSaveProjectData", [&] { plugin.askToSaveProjectData(); });
    balanced("SaveProjectData", [&] { plugin.saveProjectData(); });
    balanced("ClearProjectData", [&] { plugin.clearProjectData(); });
    balanced("LoadProjectData", [&] { plugin.loadProjectData(); });
    balanced("hideWindow", [&] { plugin.hideWindow(); });
    balanced("unloadWindow", [&] { plugin.unloadWindow(); });
  }
  balanced("Disable", [&] { plugin.disable(); });
  balanced("Term", [&] { plugin.term(); });
  context.step("the host lets go of the plug-in after Term");
}

// Takes the plug-in through a life with its window and asks the module, once the host is gone,
// whether it could be unloaded.
void checkReleaseAtEnd(const CheckContext& context) {
  const auto app = offscreenApplication();
  // Our own hold on the module keeps it mapped after the host unloads it,
  // so that it can still be asked.
  const RawModule module(context.module());
  {
    // The inner block sets the end of `hosted`: its destructor has run by the closing brace, and
    // only then does the question below make sense.
    context.step("loading the module into the host");
    HostedModule hosted(context.module());
    host::PluginDriver& plugin = hosted.plugin();
    context.called("ModuleInfo", [&] { return plugin.readModuleInfo(); });
    context.called(
        "Init", [&] { return plugin.init(); }, initBudget);
    if (plugin.hasTool()) {
      context.called("loadWindow", [&] { return plugin.loadWindow(); });
      context.called("showWindow", [&] { return plugin.showWindow(); });
      context.called("unloadWindow", [&] { return plugin.unloadWindow(); });
    }
    context.called("Term", [&] { return plugin.term(); });
    context.step("the host lets go of the plug-in");
  }
  context.step("DllCanUnloadNow after the host let go");
  // Asked through the check's own handle, as the host's is gone. Anything but ok fails,
  // falseResult included.
  const std::int32_t code = module.canUnloadNow();
  expect(code == com::codes::ok, "DllCanUnloadNow answered " + resultText(code) +
                                     " after the host let go of everything: an object of the "
                                     "module was not released");
}

// Compares the length of the host's call log just after Term with its length after the shutdown.
void checkQuietAfterTerm(const CheckContext& context) {
  const auto app = offscreenApplication();
  context.step("loading the module into the host");
  HostedModule hosted(context.module());
  host::PluginDriver& plugin = hosted.plugin();
  context.called(
      "Init", [&] { return plugin.init(); }, initBudget);
  // The window is loaded and deliberately not unloaded by this check, so Term meets a plug-in that
  // still has it.
  if (plugin.hasTool()) context.called("loadWindow", [&] { return plugin.loadWindow(); });
  context.called("Term", [&] { return plugin.term(); });
  // Taken after Term has returned, so calls the plug-in makes during Term are allowed.
  const std::size_t made = hosted.host().calls().calls().size();
  context.step("the host lets go of the plug-in after Term");
  // Shut down by hand, not by the destructor, because the log is read through `hosted` afterwards.
  hosted.shutdown();
  const auto& calls = hosted.host().calls().calls();
  // `made` is also the index of the first new call: with 12 calls before and 14 after, calls[12]
  // is described. The message is built even when the check passes, so the size must be tested
  // before indexing.
  expect(calls.size() == made,
         "the plug-in called the host after Term: " +
             (calls.size() > made ? com::CallLog::describe(calls[made]) : std::string()));
}

}  // namespace kelvo::validator
