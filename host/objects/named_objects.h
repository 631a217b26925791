#pragma once

// The small objects the helper hands out, reached by name only:
//   Project     Name, BaseFilename: the host's current project
//   Messages    Send(code, arg1, arg2): onto the host's message bus
//   Translator  Translate(text): the caption to show for a text of the
//               plug-in (translations.h); an unknown text comes back as it is

#include "host/objects/host_behaviour.h"
#include "host_skeleton/helper_members.h"

namespace kelvo::host {

class ProjectAnswers : public HostBehaviour {
 public:
  explicit ProjectAnswers(std::shared_ptr<HostState> state)
      : HostBehaviour(std::move(state), "Project") {}
  std::string Name() const { return state_->project.name; }
  std::string BaseFilename() const { return state_->project.baseFilename; }
};

class MessageBus : public HostBehaviour {
 public:
  explicit MessageBus(std::shared_ptr<HostState> state)
      : HostBehaviour(std::move(state), "Messages") {}
  void Send(std::int32_t code, std::int32_t arg1, std::int32_t arg2) {
    state_->broadcast(code, arg1, arg2);
  }
};

class Translations : public HostBehaviour {
 public:
  explicit Translations(std::shared_ptr<HostState> state)
      : HostBehaviour(std::move(state), "Translator") {}
  std::string Translate(const std::string& text) const;
};

using ProjectObject = HostObject<ProjectAnswers, HostProject>;

using MessagesObject = HostObject<MessageBus, HostMessages>;

using TranslatorObject = HostObject<Translations, HostTranslator>;

}  // namespace kelvo::host
