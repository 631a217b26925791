#pragma once

// The RDM parameters by name: the words a message uses for each parameter
// the host asks for, and the four the host sets, by the names OLA's own
// command-line tools take them (dmx_start_address, device_label,
// dmx_personality, identify_device). A value typed for one is read whole and
// checked against the range it may take; a refusal names the range and
// never takes a part of what was typed.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kelvo::host {

// What was asked of a responder cannot be asked: a parameter the host does
// not set, a value outside its range, a responder that is not there.
class RdmRequestError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "DMX start address", "device information", ...; a parameter the host
// does not know by name is "parameter 0x8001".
std::string rdmParameterWords(std::uint16_t pid);

enum class RdmSetting { startAddress, label, personality, identify };

// The setting of that name (as OLA's tools write it); fails naming the ones
// there are.
RdmSetting rdmSettingNamed(std::string_view name);
std::uint16_t rdmSettingPid(RdmSetting setting);

// A whole number typed for `what`, from `low` to `high`: blanks around it
// are allowed, nothing else; too many digits are out of range, not cut.
long long typedRdmNumber(const std::string& what, std::string_view typed, long long low,
                         long long high);
// "true" or "false".
bool typedRdmSwitch(const std::string& what, std::string_view typed);

}  // namespace kelvo::host
