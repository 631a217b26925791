#pragma once

// The helper's objects that the plug-in reaches by name only: the project
// (Name, BaseFilename: empty texts), the message bus (Send(code, arg1, arg2))
// and the translator (Translate(text) answers the text it was given).

#include "host_skeleton/helper_members.h"
#include "tests/support/host_object.h"

namespace kelvo::testing {

class ProjectDefaults : public RecordedBehaviour {
 public:
  using RecordedBehaviour::RecordedBehaviour;
  std::string Name() const { return {}; }
  std::string BaseFilename() const { return {}; }
};

class MessagesDefaults : public RecordedBehaviour {
 public:
  using RecordedBehaviour::RecordedBehaviour;
  void Send(std::int32_t, std::int32_t, std::int32_t) {}
};

class TranslatorDefaults : public RecordedBehaviour {
 public:
  using RecordedBehaviour::RecordedBehaviour;
  std::string Translate(const std::string& text) const { return text; }
};

using RecordedProject = HostObject<ProjectDefaults, HostProject>;

using RecordedMessages = HostObject<MessagesDefaults, HostMessages>;

using RecordedTranslator = HostObject<TranslatorDefaults, HostTranslator>;

}  // namespace kelvo::testing
