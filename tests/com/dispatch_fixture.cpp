#include "tests/com/dispatch_fixture.h"

namespace kelvo::comtest {

const com::DispatchTable<Stream>& Stream::table() {
  static const com::DispatchTable<Stream> t = [] {
    com::DispatchTable<Stream> d;
    d.method("SetChannel", [](Stream& s, std::int32_t channel, std::int32_t value, bool flag) {
      s.seen_.writes.push_back({s.number_, channel, value, flag});
    });
    return d;
  }();
  return t;
}

const com::DispatchTable<Helper>& Helper::table() {
  static const com::DispatchTable<Helper> t = [] {
    com::DispatchTable<Helper> d;
    d.get("MyStream", [](Helper& h) {
      const int number = ++h.seen_.streamsHandedOut;
      return com::make<Stream>(h.seen_, number);
    });
    d.method("Replace", [](Helper&, const com::Args& a) {
      a.expect(1);
      a[0] = com::Variant(a.byRef(0) ? "replaced by reference" : "replaced by value");
    });
    d.get("Nothing", [](Helper&) { return com::Ptr<com::IDispatch>(); });
    d.method("Careless",
             [](Helper&, const com::Args& a) { return a[0].toI4() + a[1].toI4() + a[2].toI4(); });
    return d;
  }();
  return t;
}

}  // namespace kelvo::comtest
