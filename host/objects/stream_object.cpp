/*
 * Gives a plug-in its own set of channel values in the shared output, kept there under the
 * stream's number. The object itself holds just its name and the last channel and value set.
 */
#include "host/objects/stream_object.h"

#include <cstdio>

#include "core/host_api/message_codes.h"

namespace kelvo::host {

Stream::Stream(std::shared_ptr<HostState> state, int number, std::string name)
    : HostBehaviour(std::move(state), "Stream"), number_(number), shortName_(std::move(name)) {}

void Stream::UserInteraction() {
  state_->output.activate(number_);
}

void Stream::SetChannel(std::int32_t channel, std::int32_t value, com::Bool16 flag) {
  state_->output.setStream(number_, channel, value);
  // Recorded after the output call, so a call that throws leaves the last pair unchanged.
  lastChannel_ = channel;
  lastValue_ = value;
  if (flag.isTrue() && state_->output.activeStream() == number_) {
    state_->broadcast(msg::channelSend, channel, value);
  }
}

std::int32_t Stream::GetChannel(std::int32_t channel) const {
  // A channel without a value reads as 0, the same as one set to 0.
  return state_->output.stream(number_, channel).value_or(0);
}

void Stream::ResetChannel(std::int32_t channel) {
  state_->output.resetStream(number_, channel);
}

std::int32_t Stream::UsedChannels() const {
  return static_cast<std::int32_t>(state_->output.streamChannels(number_));
}

// The stream's identifier: fixed for the host, numbered by the plug-in.
std::string Stream::guid() const {
  // The text takes 38 characters and a terminator; number 10 ends it in 00000000000A.
  char text[40];
  std::snprintf(text, sizeof text, "{6B0A57E0-5D1C-4E2B-9F3A-%012X}",
                static_cast<unsigned>(number_));
  return text;
}

}  // namespace kelvo::host
