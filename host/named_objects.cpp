#include "host/named_objects.h"

#include "host/translations.h"

namespace kelvo::host {

using com::Variant;

const com::DispatchTable<ProjectObject>& ProjectObject::table() {
  static const com::DispatchTable<ProjectObject> t = [] {
    using T = ProjectObject;
    com::DispatchTable<T> d;
    d.get("Name", [](T& p, com::Args& a) {
      a.expect(0);
      return Variant(p.state_->project.name);
    });
    d.get("BaseFilename", [](T& p, com::Args& a) {
      a.expect(0);
      return Variant(p.state_->project.baseFilename);
    });
    return d;
  }();
  return t;
}

const com::DispatchTable<MessagesObject>& MessagesObject::table() {
  static const com::DispatchTable<MessagesObject> t = [] {
    using T = MessagesObject;
    com::DispatchTable<T> d;
    d.method("Send", [](T& m, com::Args& a) {
      a.expect(3);
      m.state_->broadcast(a[0].toI4(), a[1].toI4(), a[2].toI4());
      return Variant();
    });
    return d;
  }();
  return t;
}

const com::DispatchTable<TranslatorObject>& TranslatorObject::table() {
  static const com::DispatchTable<TranslatorObject> t = [] {
    using T = TranslatorObject;
    com::DispatchTable<T> d;
    d.method("Translate", [](T&, com::Args& a) {
      a.expect(1);
      return Variant(translate(a[0].toText()));
    });
    return d;
  }();
  return t;
}

}  // namespace kelvo::host
