#pragma once

// The small objects the helper hands out, reached by name only:
//   Project     Name, BaseFilename: the host's current project
//   Messages    Send(code, arg1, arg2): onto the host's message bus
//   Translator  Translate(text): the caption to show for a text of the
//               plug-in (translations.h); an unknown text comes back as it is

#include "host/host_object.h"

namespace kelvo::host {

using namespace com::literals;

struct IHostProject : com::IDispatch {
  using Base = com::IDispatch;
  static constexpr com::Guid iid = "{3C8E1F40-6A2B-4D9C-8E71-0B5D2A9F6C11}"_guid;
};
struct IHostMessages : com::IDispatch {
  using Base = com::IDispatch;
  static constexpr com::Guid iid = "{3C8E1F40-6A2B-4D9C-8E71-0B5D2A9F6C12}"_guid;
};
struct IHostTranslator : com::IDispatch {
  using Base = com::IDispatch;
  static constexpr com::Guid iid = "{3C8E1F40-6A2B-4D9C-8E71-0B5D2A9F6C13}"_guid;
};

class ProjectObject : public HostObject<ProjectObject, IHostProject> {
 public:
  explicit ProjectObject(std::shared_ptr<HostState> state)
      : HostObject(std::move(state), "Project") {}
  static const com::DispatchTable<ProjectObject>& table();
};

class MessagesObject : public HostObject<MessagesObject, IHostMessages> {
 public:
  explicit MessagesObject(std::shared_ptr<HostState> state)
      : HostObject(std::move(state), "Messages") {}
  static const com::DispatchTable<MessagesObject>& table();
};

class TranslatorObject : public HostObject<TranslatorObject, IHostTranslator> {
 public:
  explicit TranslatorObject(std::shared_ptr<HostState> state)
      : HostObject(std::move(state), "Translator") {}
  static const com::DispatchTable<TranslatorObject>& table();
};

}  // namespace kelvo::host
