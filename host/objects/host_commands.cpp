/*
 * Decides by module name who answers a command: Submaster, Blackout and Freeze act on the host
 * state here, any other name is looked up among the loaded plug-ins. The option functions follow
 * the same split, and the keys they offer for host modules are the texts that running a command
 * later compares. A module or host selection that cannot be resolved ends in a host error.
 */
#include "host/objects/host_commands.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "core/host_api/message_codes.h"
#include "host/objects/option_list_object.h"
#include "host/objects/translations.h"

namespace kelvo::host {

using com::equalsIgnoreCase;
using com::Variant;

namespace {

constexpr std::array<const char*, 3> hostModules{"Submaster", "Blackout", "Freeze"};

bool isHostModule(const std::string& module) {
  return std::any_of(hostModules.begin(), hostModules.end(),
                     [&](const char* m) { return equalsIgnoreCase(m, module); });
}

[[noreturn]] void refuse(const std::string& what) {
  throw com::Error(com::codes::hostError, what);
}

// With a positive full scale the value is clamped to it and mapped to 0..255: 50 of 100 gives
// 127.5, rounded to 128. Otherwise the value already counts as a level and is only clamped, so 300
// becomes 255.
int level(std::int32_t value, std::int32_t fullScale) {
  if (fullScale <= 0) return std::clamp(value, 0, 255);
  const double share = static_cast<double>(std::clamp(value, 0, fullScale)) / fullScale;
  return static_cast<int>(std::lround(share * 255));
}

int submasterOf(const std::string& selection) {
  int n = 0;
  const auto [end, ec] = std::from_chars(selection.data(), selection.data() + selection.size(), n);
  // The number must fill the whole text: "3x", " 3" and an empty text are refused just as 0 is.
  if (ec != std::errc() || end != selection.data() + selection.size() || n < 1 ||
      n > ChannelOutput::submasterCount) {
    refuse("Submaster: \"" + selection + "\" is not a submaster (1.." +
           std::to_string(ChannelOutput::submasterCount) + ")");
  }
  return n;
}

void runHostCommand(HostState& state, const CommandFields& c, std::int32_t value,
                    std::int32_t third) {
  const bool on = value != 0;
  if (equalsIgnoreCase(c.module, "Submaster")) {
    // The number is parsed before the function is compared, so a bad submaster is reported even
    // when the function is unknown too.
    const int n = submasterOf(c.secondSelection);
    if (equalsIgnoreCase(c.firstSelection, "Flashen")) return state.setFlash(n, on);
    if (equalsIgnoreCase(c.firstSelection, "Setzen")) {
      return state.setSubmaster(n, level(value, third), msg::submasterSet);
    }
  } else if (equalsIgnoreCase(c.firstSelection, "Setzen")) {
    // Only the three host modules get this far, so whatever is not Blackout here is Freeze.
    return equalsIgnoreCase(c.module, "Blackout") ? state.setBlackout(on) : state.setFreeze(on);
  }
  refuse(c.module + " has no command \"" + c.firstSelection + "\"");
}

com::Ptr<OptionListObject> optionList(HostState& state, const std::vector<std::string>& keys) {
  auto list = com::make<OptionListObject>(state.shared_from_this(), "OptionList");
  // Only the caption is translated; the key stays raw because runHostCommand compares against the
  // untranslated text.
  for (const std::string& key : keys) list->append(Option{Variant(translate(key)), Variant(key)});
  return list;
}

std::shared_ptr<LoadedPlugin> serverModule(const HostState& state, const std::string& module) {
  auto plugin = state.pluginNamed(module);
  if (!plugin || !plugin->commandServer()) refuse("no module \"" + module + "\" offers commands");
  return plugin;
}

}  // namespace

void runCommand(HostState& state, const CommandFields& command, std::int32_t value, std::int32_t,
                std::int32_t third, const com::Ptr<IKelvoStream>& stream) {
  if (command.module.empty()) return;
  // Host names are tested first, so a plug-in of the same name is not reached through a command.
  if (isHostModule(command.module)) return runHostCommand(state, command, value, third);
  serverModule(state, command.module)
      ->executeCommand(command.firstSelection, command.secondSelection, value, stream);
}

std::vector<std::string> commandModules(const HostState& state) {
  std::vector<std::string> out(hostModules.begin(), hostModules.end());
  for (const auto& plugin : state.plugins) {
    if (plugin->commandServer()) out.push_back(plugin->shortName());
  }
  return out;
}

Variant firstOptions(HostState& state, const std::string& module) {
  if (equalsIgnoreCase(module, "Submaster"))
    return Variant(optionList(state, {"Flashen", "Setzen"}));
  if (isHostModule(module)) return Variant(optionList(state, {"Setzen"}));
  return Variant(serverModule(state, module)->getFirstOptions());
}

Variant secondOptions(HostState& state, const std::string& module, const std::string& first) {
  if (equalsIgnoreCase(module, "Submaster")) {
    std::vector<std::string> numbers;
    for (int n = 1; n <= ChannelOutput::submasterCount; ++n) numbers.push_back(std::to_string(n));
    return Variant(optionList(state, numbers));
  }
  // Blackout and Freeze take no second selection, so their list is empty.
  if (isHostModule(module)) return Variant(optionList(state, {}));
  std::string key = first;
  return Variant(serverModule(state, module)->getSecondOptions(key));
}

}  // namespace kelvo::host
