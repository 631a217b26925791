#pragma once

// The message codes the host raises on its message bus, with their
// arguments.

#include <cstdint>

namespace kelvo::host::msg {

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
inline constexpr std::int32_t selected = 23;        // 1 device, its number
inline constexpr std::int32_t fileSave = 25;        // 0, 0
inline constexpr std::int32_t effectSpeed = 28;     // speed 0..255, effect (0 every effect)
inline constexpr std::int32_t soundToLight = 29;    // 1 on, 0 off
inline constexpr std::int32_t scenelistGo = 30;     // 1 (the scene list), scene number from 1
inline constexpr std::int32_t viewChanged = 31;     // view mode, 0
inline constexpr std::int32_t freeze = 35;          // 1 on, 0 off

// Subjects of hasChanged and willChange.
inline constexpr std::int32_t subjectFilename = 2;
inline constexpr std::int32_t subjectDevice = 3;
inline constexpr std::int32_t subjectProject = 7;

// What `selected` selected.
inline constexpr std::int32_t selectionDevice = 1;

// Where a beat comes from.
inline constexpr std::int32_t beatSoundAnalyser = 1;
inline constexpr std::int32_t beatTool = 2;

// The one master of masterSet and the one list of scenelistGo.
inline constexpr std::int32_t grandMaster = 1;
inline constexpr std::int32_t sceneList = 1;

}  // namespace kelvo::host::msg
