#pragma once

// The helper's objects that the plug-in reaches by name only: the project
// (Name, BaseFilename: empty texts), the message bus (Send(code, arg1, arg2))
// and the translator (Translate(text) answers the text it was given).

#include "tests/support/host_object.h"

namespace kelvo::testing {

class RecordedProject : public com::DispatchObject<RecordedProject, com::IDispatch>,
                        public HostObject {
 public:
  explicit RecordedProject(std::shared_ptr<HostState> state);
  static const com::DispatchTable<RecordedProject>& table();

 private:
  com::Variant ownText(com::Args& a);
};

class RecordedMessages : public com::DispatchObject<RecordedMessages, com::IDispatch>,
                         public HostObject {
 public:
  explicit RecordedMessages(std::shared_ptr<HostState> state);
  static const com::DispatchTable<RecordedMessages>& table();

 private:
  com::Variant ownSend(com::Args& a);
};

class RecordedTranslator : public com::DispatchObject<RecordedTranslator, com::IDispatch>,
                           public HostObject {
 public:
  explicit RecordedTranslator(std::shared_ptr<HostState> state);
  static const com::DispatchTable<RecordedTranslator>& table();

 private:
  com::Variant ownTranslate(com::Args& a);
};

}  // namespace kelvo::testing
