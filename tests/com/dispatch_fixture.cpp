#include "tests/com/dispatch_fixture.h"

namespace comtest {

const com::DispatchTable<Stream>& Stream::table() {
  static const com::DispatchTable<Stream> t = [] {
    com::DispatchTable<Stream> d;
    d.method("SetChannel", [](Stream& s, com::Args& a) {
      a.expect(3);
      s.seen_.writes.push_back({s.number_, a[0].toI4(), a[1].toI4(), a[2].toBool()});
      return com::Variant();
    });
    return d;
  }();
  return t;
}

const com::DispatchTable<Helper>& Helper::table() {
  static const com::DispatchTable<Helper> t = [] {
    com::DispatchTable<Helper> d;
    d.get("MyStream", [](Helper& h, com::Args& a) {
      a.expect(0);
      const int number = ++h.seen_.streamsHandedOut;
      return com::Variant(com::make<Stream>(h.seen_, number));
    });
    d.method("Replace", [](Helper&, com::Args& a) {
      a.expect(1);
      a[0] = com::Variant(a.byRef(0) ? "replaced by reference" : "replaced by value");
      return com::Variant();
    });
    d.get("Nothing", [](Helper&, com::Args&) { return com::Variant(com::Ptr<com::IDispatch>()); });
    d.method("Careless", [](Helper&, com::Args& a) {
      return com::Variant(a[0].toI4() + a[1].toI4() + a[2].toI4());
    });
    return d;
  }();
  return t;
}

}  // namespace comtest
