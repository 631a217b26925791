#pragma once

// The names and identifiers under which the plug-in is registered, created
// and known to the host.

#include <string_view>

#include "platform/com/dispatch.h"

namespace kelvo {

// The plug-in class and its default interface.
inline constexpr com::Guid CLSID_clsKelvoPlugIn =
    com::Guid::parse("{51D9B6B3-D02C-4A0D-858A-5F0B170EEF46}");
inline constexpr com::Guid IID_clsKelvoPlugInDefault =
    com::Guid::parse("{3471C239-CDD2-4B8B-B8D2-1C7E2A1079E7}");
inline constexpr std::string_view progIdKelvoPlugIn = "Kelvo_Test.clsKelvoPlugIn";

// The module's type library, Kelvo_Test.
inline constexpr com::Guid LIBID_Kelvo_Test =
    com::Guid::parse("{C9E9D244-3002-4764-9AD3-3433D69AC8BB}");
inline constexpr std::string_view typeLibVersion = "1.0";
inline constexpr std::string_view typeLibHelp = "Lumivar Schnittstellentest";

// The name the plug-in and its command server report to the host.
inline constexpr std::string_view pluginName = "KelvoInterfaceTest";
inline constexpr com::DispId DISPID_PluginName = 0x68030002;

}  // namespace kelvo
