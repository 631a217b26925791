#pragma once

// The codes of the host's message bus, as its interface declares them: what
// a host raises and hands to a plug-in's MessageHandle, with their
// arguments, and one table of every code with its name.

#include <array>
#include <cstdint>
#include <string_view>

namespace kelvo::msg {

inline constexpr std::int32_t channelSet = 3;       // desk channel, value
inline constexpr std::int32_t masterSet = 4;        // 1 (the grand master), level
inline constexpr std::int32_t submasterSet = 6;     // submaster, level (by a command)
inline constexpr std::int32_t submasterMove = 7;    // submaster, level (its fader moved)
inline constexpr std::int32_t submasterFlash = 8;   // submaster, 255 pressed or 0 released
inline constexpr std::int32_t beatDetected = 9;     // beat source (below), beats per minute
inline constexpr std::int32_t blackout = 14;        // 1 on, 0 off
inline constexpr std::int32_t channelSend = 15;     // channel, value (a stream's value sent)
inline constexpr std::int32_t modulesChanged = 20;  // 1 loaded or 0 unloaded, plug-in number
inline constexpr std::int32_t hasChanged = 21;      // subject (below), 0
inline constexpr std::int32_t willChange = 22;      // subject (below), 0
inline constexpr std::int32_t selected = 23;        // kind of selection (below), its number
inline constexpr std::int32_t fileSave = 25;        // 0, 0
inline constexpr std::int32_t effectSpeed = 28;     // speed 0..255, effect (0 every effect)
inline constexpr std::int32_t soundToLight = 29;    // 1 on, 0 off
inline constexpr std::int32_t scenelistGo = 30;     // 1 (the scene list), scene number from 1
inline constexpr std::int32_t viewChanged = 31;     // view mode, 0
inline constexpr std::int32_t freeze = 35;          // 1 on, 0 off

// Codes a plug-in may subscribe to that the interface gives no name and no
// arguments; this host raises them only when told to (Messages.Send, the
// injector).
inline constexpr std::int32_t unnamed17 = 17;
inline constexpr std::int32_t unnamed33 = 33;
inline constexpr std::int32_t unnamed34 = 34;

// Subjects of hasChanged and willChange, from 1.
inline constexpr std::int32_t subjectMidiRemote = 1;
inline constexpr std::int32_t subjectFilename = 2;
inline constexpr std::int32_t subjectDevice = 3;
inline constexpr std::int32_t subjectJoystick = 4;
inline constexpr std::int32_t subjectKeyboard = 5;
inline constexpr std::int32_t subjectDmxInRemote = 6;
inline constexpr std::int32_t subjectProject = 7;

// What `selected` selected.
inline constexpr std::int32_t selectionDevice = 1;
inline constexpr std::int32_t selectionSelection = 4;
inline constexpr std::int32_t selectionTapButton = 5;
inline constexpr std::int32_t selectionScenelist = 6;
inline constexpr std::int32_t selectionSyncButton = 7;

// Where a beat comes from.
inline constexpr std::int32_t beatSoundAnalyser = 1;
inline constexpr std::int32_t beatTool = 2;

// The one master of masterSet and the one list of scenelistGo.
inline constexpr std::int32_t grandMaster = 1;
inline constexpr std::int32_t sceneList = 1;

// A code with its name in the interface and the words a user reads for it.
struct MessageCode {
  std::int32_t code;
  std::string_view name;
  std::string_view words;
};

// Every named code, in ascending order.
inline constexpr std::array<MessageCode, 18> messageCodes{{
    {channelSet, "Msg_Channel_Set", "Channel set"},
    {masterSet, "Msg_Master_Set", "Master set"},
    {submasterSet, "Msg_Submaster_Set", "Submaster set"},
    {submasterMove, "Msg_Submaster_Move", "Submaster move"},
    {submasterFlash, "Msg_Submaster_Flash", "Submaster flash"},
    {beatDetected, "MSG_Beat_Detected", "Beat detected"},
    {blackout, "Msg_Blackout", "Blackout"},
    {channelSend, "Msg_Channel_Send", "Channel send"},
    {modulesChanged, "Msg_Modules_Changed", "Modules changed"},
    {hasChanged, "Msg_Has_Changed", "Has changed"},
    {willChange, "Msg_Will_Change", "Will change"},
    {selected, "Msg_Selected", "Selected"},
    {fileSave, "Msg_File_Save", "File save"},
    {effectSpeed, "Msg_Effect_Speed", "Effect speed"},
    {soundToLight, "Msg_SoundToLight", "Sound to light"},
    {scenelistGo, "Msg_Scenelist_Go", "Scene list go"},
    {viewChanged, "Msg_View_Changed", "View changed"},
    {freeze, "Msg_Freeze", "Freeze"},
}};

// The entry of a code, or null for a code the interface does not name.
constexpr const MessageCode* findMessageCode(std::int32_t code) noexcept {
  for (const MessageCode& entry : messageCodes) {
    if (entry.code == code) return &entry;
  }
  return nullptr;
}

}  // namespace kelvo::msg
