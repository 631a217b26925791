/*
 * Gives three named objects their default answers and a table that maps member names to them. Each
 * object logs into the shared state under its own name. The tables belong to the class, not the
 * object.
 */
#include "tests/support/named_objects.h"

namespace kelvo::testing {

using com::Variant;

RecordedProject::RecordedProject(std::shared_ptr<HostState> state)
    : HostObject(std::move(state), "Project") {
  // The log is passed by address; state_ keeps it alive for as long as the object exists.
  attachLog(&state_->log, name_);
}

Variant RecordedProject::ownText(com::Args&) {
  return Variant(std::string());
}

const com::DispatchTable<RecordedProject>& RecordedProject::table() {
  // Built on the first call and then shared by all instances, so nothing specific to one object
  // may go in.
  static const com::DispatchTable<RecordedProject> t = [] {
    using T = RecordedProject;
    com::DispatchTable<T> d;
    d.get("Name", byName<T>(0, 0, &T::ownText));
    d.get("BaseFilename", byName<T>(0, 0, &T::ownText));
    return d;
  }();
  return t;
}

RecordedMessages::RecordedMessages(std::shared_ptr<HostState> state)
    : HostObject(std::move(state), "Messages") {
  attachLog(&state_->log, name_);
}

// Answers an empty value and ignores the arguments; the call matters only for its log entry.
Variant RecordedMessages::ownSend(com::Args&) {
  return Variant();
}

const com::DispatchTable<RecordedMessages>& RecordedMessages::table() {
  static const com::DispatchTable<RecordedMessages> t = [] {
    using T = RecordedMessages;
    com::DispatchTable<T> d;
    d.method("Send", byName<T>(3, 3, &T::ownSend));
    return d;
  }();
  return t;
}

RecordedTranslator::RecordedTranslator(std::shared_ptr<HostState> state)
    : HostObject(std::move(state), "Translator") {
  attachLog(&state_->log, name_);
}

// Hands the argument back unchanged, so texts stay untranslated in tests.
Variant RecordedTranslator::ownTranslate(com::Args& a) {
  return a[0];
}

const com::DispatchTable<RecordedTranslator>& RecordedTranslator::table() {
  static const com::DispatchTable<RecordedTranslator> t = [] {
    using T = RecordedTranslator;
    com::DispatchTable<T> d;
    d.method("Translate", byName<T>(1, 1, &T::ownTranslate));
    return d;
  }();
  return t;
}

}  // namespace kelvo::testing
