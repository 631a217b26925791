// The monitor's decoder: one host message to one line of the capture list.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/host_api/message_codes.h"
#include "core/kelvo_test_code.h"
#include "monitor/KelvoTestMessages.h"
#include "monitor/message_text.h"

namespace kelvo {

namespace {

// The lines of hasChanged and willChange, by subject from
// msg::subjectMidiRemote (1) to msg::subjectProject (7).
constexpr std::array<std::string_view, 7> hasChanged{
    "MIDIRemote has changed",  "Filename has changed", "Device has changed",
    "Joystick has changed",    "Keyboard has changed", "DMXInRemote has changed",
    "Projekt File has changed"};
constexpr std::array<std::string_view, 7> willChange{
    "MIDIRemote will change",  "Filename will change", "Device will change",
    "Joystick will change",    "Keyboard will change", "DMXInRemote will change",
    "Projekt File will change"};

// The line of willChange or hasChanged for arg1; empty when arg1 names no subject.
std::string_view changeLine(const std::array<std::string_view, 7>& lines, std::int32_t arg1) {
  return arg1 >= msg::subjectMidiRemote && arg1 <= msg::subjectProject
             ? lines[static_cast<std::size_t>(arg1 - msg::subjectMidiRemote)]
             : std::string_view{};
}

// hasChanged and willChange add no line, not even an empty one, for an unnamed subject.
void appendAny(forms::CaptureList& list, std::string_view line) {
  if (!line.empty()) list.append(line);
}

// The head of a `selected` line for arg1; empty for a kind of selection without
// a name, whose line stays empty.
std::string_view selectedHead(std::int32_t arg1) {
  switch (arg1) {
    case msg::selectionDevice:
      return "Device is selected: ";
    case msg::selectionSelection:
      return "Selection is selected: ";
    case msg::selectionTapButton:
      return "TapButton is selected: ";
    case msg::selectionScenelist:
      return "Scenelist is selected: ";
    case msg::selectionSyncButton:
      return "SyncButton is selected: ";
    default:
      return {};
  }
}

}  // namespace

void KelvoTestMessages::analyseMsg(std::int32_t& msg, std::int32_t& arg1, std::int32_t& arg2) {
  // Without a loaded window there is no list to take the line.
  if (!isLoaded()) return;
  const KelvoTestCode& c = code();
  switch (msg) {
    case msg::channelSet:
      if (c.showChannel)
        capture->append(numberedLine("Msg_Channel_Set, Channel: ", arg1, " , Value: ", arg2));
      return;
    case msg::masterSet:
      if (c.showMaster)
        capture->append(numberedLine("Msg_Master_Set, Channel: ", arg1, " , Value: ", arg2));
      return;
    case msg::submasterSet:
      if (c.showSubmaster)
        capture->append(numberedLine("Submaster Set, Submaster: ", arg1, " , Value: ", arg2));
      return;
    case msg::submasterMove:
      if (c.showSubmaster)
        capture->append(numberedLine("Submaster Move, Submaster: ", arg1, " , Value: ", arg2));
      return;
    case msg::submasterFlash:
      if (c.showSubmaster)
        capture->append(numberedLine("Submaster Flash, Submaster: ", arg1, " , Value: ", arg2));
      return;
    case msg::beatDetected:
      if (c.showBeat)
        capture->insertTop(arg1 == msg::beatSoundAnalyser ? "MSG_Beat_Detected-> SoundAnalyser"
                                                          : "MSG_Beat_Detected-> BeatTool");
      return;
    case msg::blackout:
      if (c.showRest) capture->insertTop(arg1 != 0 ? "Blackout received" : "Blackout cleared");
      return;
    case msg::channelSend:
      if (c.showChannel)
        capture->append(numberedLine("Msg_Channel_Send, Channel: ", arg1, " , Value: ", arg2));
      return;
    case msg::modulesChanged:
      if (c.showRest) capture->append("Modules Changed");
      return;
    case msg::hasChanged:
      if (c.showRest) appendAny(*capture, changeLine(hasChanged, arg1));
      return;
    case msg::willChange:
      if (c.showRest) appendAny(*capture, changeLine(willChange, arg1));
      return;
    case msg::selected:
      if (c.showItem) {
        const std::string_view head = selectedHead(arg1);
        if (head.empty())
          capture->append("");
        else
          capture->append(numberedLine(head, arg2));
      }
      return;
    case msg::fileSave:
      if (c.showRest) capture->insertTop("File Save received");
      return;
    case msg::effectSpeed:
      if (c.showRest)
        capture->append(numberedLine("Msg_Effect_Speed, Speed: ", arg1, " , Effect: ", arg2));
      return;
    case msg::soundToLight:
      if (c.showRest) capture->append("SoundToLight an/aus");
      return;
    case msg::scenelistGo:
      if (c.showRest) capture->append("Scenelist Go");
      return;
    case msg::viewChanged:
      if (c.showRest) capture->append("View changed");
      return;
    case msg::freeze:
      if (c.showRest) capture->insertTop(arg1 != 0 ? "Freeze received" : "Freeze cleared");
      return;
    default:
      return;
  }
}

}  // namespace kelvo
