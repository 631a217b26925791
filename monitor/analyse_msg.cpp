// The monitor's decoder: one host message to one line of the capture list.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/kelvo_test_code.h"
#include "monitor/KelvoTestMessages.h"
#include "monitor/message_text.h"

namespace kelvo {

namespace {

// The lines of codes 21 and 22, by arg1 from 1 to 7.
constexpr std::array<std::string_view, 7> hasChanged{
    "MIDIRemote has changed",  "Filename has changed", "Device has changed",
    "Joystick has changed",    "Keyboard has changed", "DMXInRemote has changed",
    "Projekt File has changed"};
constexpr std::array<std::string_view, 7> willChange{
    "MIDIRemote will change",  "Filename will change", "Device will change",
    "Joystick will change",    "Keyboard will change", "DMXInRemote will change",
    "Projekt File will change"};

// The line of code 22 or 21 for arg1; empty when arg1 names no subject.
std::string_view changeLine(const std::array<std::string_view, 7>& lines, std::int32_t arg1) {
  return arg1 >= 1 && arg1 <= 7 ? lines[static_cast<std::size_t>(arg1 - 1)] : std::string_view{};
}

// Codes 21 and 22 add no line, not even an empty one, for an unnamed subject.
void appendAny(forms::CaptureList& list, std::string_view line) {
  if (!line.empty()) list.append(line);
}

// The head of code 23's line for arg1; empty for a kind of selection without
// a name, whose line stays empty.
std::string_view selectedHead(std::int32_t arg1) {
  switch (arg1) {
    case 1:
      return "Device is selected: ";
    case 4:
      return "Selection is selected: ";
    case 5:
      return "TapButton is selected: ";
    case 6:
      return "Scenelist is selected: ";
    case 7:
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
    case 3:
      if (c.showChannel)
        capture->append(numberedLine("Msg_Channel_Set, Channel: ", arg1, " , Value: ", arg2));
      return;
    case 4:
      if (c.showMaster)
        capture->append(numberedLine("Msg_Master_Set, Channel: ", arg1, " , Value: ", arg2));
      return;
    case 6:
      if (c.showSubmaster)
        capture->append(numberedLine("Submaster Set, Submaster: ", arg1, " , Value: ", arg2));
      return;
    case 7:
      if (c.showSubmaster)
        capture->append(numberedLine("Submaster Move, Submaster: ", arg1, " , Value: ", arg2));
      return;
    case 8:
      if (c.showSubmaster)
        capture->append(numberedLine("Submaster Flash, Submaster: ", arg1, " , Value: ", arg2));
      return;
    case 9:
      if (c.showBeat)
        capture->insertTop(arg1 == 1 ? "MSG_Beat_Detected-> SoundAnalyser"
                                     : "MSG_Beat_Detected-> BeatTool");
      return;
    case 14:
      if (c.showRest) capture->insertTop(arg1 != 0 ? "Blackout received" : "Blackout cleared");
      return;
    case 15:
      if (c.showChannel)
        capture->append(numberedLine("Msg_Channel_Send, Channel: ", arg1, " , Value: ", arg2));
      return;
    case 20:
      if (c.showRest) capture->append("Modules Changed");
      return;
    case 21:
      if (c.showRest) appendAny(*capture, changeLine(hasChanged, arg1));
      return;
    case 22:
      if (c.showRest) appendAny(*capture, changeLine(willChange, arg1));
      return;
    case 23:
      if (c.showItem) {
        const std::string_view head = selectedHead(arg1);
        if (head.empty())
          capture->append("");
        else
          capture->append(numberedLine(head, arg2));
      }
      return;
    case 25:
      if (c.showRest) capture->insertTop("File Save received");
      return;
    case 28:
      if (c.showRest)
        capture->append(numberedLine("Msg_Effect_Speed, Speed: ", arg1, " , Effect: ", arg2));
      return;
    case 29:
      if (c.showRest) capture->append("SoundToLight an/aus");
      return;
    case 30:
      if (c.showRest) capture->append("Scenelist Go");
      return;
    case 31:
      if (c.showRest) capture->append("View changed");
      return;
    case 35:
      if (c.showRest) capture->insertTop(arg1 != 0 ? "Freeze received" : "Freeze cleared");
      return;
    default:
      return;
  }
}

}  // namespace kelvo
