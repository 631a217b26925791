/*
 * Turns parameter ids, setting names and typed values into what the RDM code works with, or into
 * messages a user can act on. Two constant tables hold the words: one for describing parameters,
 * one for the settings that may be changed. Text that matches no setting or is no valid value ends
 * in an RdmRequestError that quotes it and says what would be accepted.
 */
#include "host/dmx/rdm_parameters.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <iterator>

#include "host/dmx/rdm_replies.h"

namespace kelvo::host {

namespace {

struct Words {
  std::uint16_t pid;
  const char* words;
};

constexpr Words parameterWords[] = {
    {rdm_pid::deviceInfo, "device information"},
    {rdm_pid::deviceModelDescription, "model description"},
    {rdm_pid::manufacturerLabel, "manufacturer label"},
    {rdm_pid::deviceLabel, "device label"},
    {rdm_pid::personality, "DMX personality"},
    {rdm_pid::personalityDescription, "DMX personality description"},
    {rdm_pid::startAddress, "DMX start address"},
    {rdm_pid::slotInfo, "slot information"},
    {rdm_pid::slotDescription, "slot description"},
    {rdm_pid::identify, "identify state"},
};

struct Settable {
  RdmSetting setting;
  const char* name;
  std::uint16_t pid;
};

constexpr Settable settables[] = {
    {RdmSetting::startAddress, "dmx_start_address", rdm_pid::startAddress},
    {RdmSetting::label, "device_label", rdm_pid::deviceLabel},
    {RdmSetting::personality, "dmx_personality", rdm_pid::personality},
    {RdmSetting::identify, "identify_device", rdm_pid::identify},
};

// The result is a view into the caller's text, so it lives no longer than that text.
std::string_view trimmed(std::string_view text) {
  // std::isspace is undefined for negative values other than EOF, which a plain char above 0x7F
  // may be; hence the cast.
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string rdmParameterWords(std::uint16_t pid) {
  const auto* found = std::find_if(std::begin(parameterWords), std::end(parameterWords),
                                   [pid](const Words& w) { return w.pid == pid; });
  if (found != std::end(parameterWords)) return found->words;
  // Room for "0x", four hex digits and the closing NUL, which makes 7 of the 8 characters.
  char number[8];
  std::snprintf(number, sizeof number, "0x%04x", pid);
  return std::string("parameter ") + number;
}

RdmSetting rdmSettingNamed(std::string_view name) {
  const auto* found = std::find_if(std::begin(settables), std::end(settables),
                                   [name](const Settable& s) { return name == s.name; });
  if (found != std::end(settables)) return found->setting;
  std::string known;
  for (const Settable& s : settables) known += (known.empty() ? "" : ", ") + std::string(s.name);
  throw RdmRequestError("the host sets no RDM parameter \"" + std::string(name) + "\"; it sets " +
                        known);
}

// The search result is used without an end check, which relies on every RdmSetting having its row
// in settables. A new enumerator needs a row there as well.
std::uint16_t rdmSettingPid(RdmSetting setting) {
  return std::find_if(std::begin(settables), std::end(settables),
                      [setting](const Settable& s) { return s.setting == setting; })
      ->pid;
}

long long typedRdmNumber(const std::string& what, std::string_view typed, long long low,
                         long long high) {
  const std::string range = std::to_string(low) + ".." + std::to_string(high);
  const std::string_view digits = trimmed(typed);
  long long value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // from_chars stops at the first character it cannot use, so "12x" leaves the end short of the
  // text and is refused rather than read as 12.
  const bool whole = !digits.empty() && end == digits.data() + digits.size();
  if (whole && error == std::errc() && value >= low && value <= high) return value;
  // With a range of 1..512, "600" is whole but too large and gets the range message. A number too
  // long for long long reports result_out_of_range and gets the same one; empty text or "12x"
  // falls through to the message about whole numbers.
  if (whole || error == std::errc::result_out_of_range) {
    throw RdmRequestError(what + " is " + range + ", not " + std::string(digits));
  }
  throw RdmRequestError(what + " is a whole number " + range + ", not \"" + std::string(typed) +
                        "\"");
}

// Exact lower-case words only: " true " passes once trimmed, while "True" and "1" are refused.
bool typedRdmSwitch(const std::string& what, std::string_view typed) {
  const std::string_view word = trimmed(typed);
  if (word == "true") return true;
  if (word == "false") return false;
  throw RdmRequestError(what + " is true or false, not \"" + std::string(typed) + "\"");
}

}  // namespace kelvo::host
