// Member names are matched ignoring the case of letters only, and a call by
// name allocates nothing on its way to the member.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string_view>

#include "platform/com/late_bound.h"
#include "tests/com/dispatch_fixture.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

// Every allocation of this test binary is counted. g++ takes the free in a
// replaced operator delete for a mismatch with its caller's new, wrongly:
// the pointer did come from the malloc in operator new below.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
#pragma GCC diagnostic pop

namespace {

TEST(MemberName, MatchedIgnoringTheCaseOfLettersOnly) {
  struct Case {
    std::string_view a;
    std::string_view b;
    bool equal;
  };
  for (const Case& c : {
           Case{"SetChannel", "SetChannel", true},
           Case{"SetChannel", "setCHANNEL", true},
           Case{"Set_Channel2", "SET_CHANNEL2", true},
           Case{"SetChannel", "SetChanne", false},
           Case{"SetChannel", "SetChannek", false},
           // Pairs that differ in the case bit but are not letters.
           Case{"a@", "a`", false},
           Case{"a[", "a{", false},
           Case{"a_", "a\x7f", false},
           Case{"a1", "a\x11", false},
       }) {
    EXPECT_EQ(kelvo::com::equalsIgnoreCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
  }
}

TEST(MemberName, CallByNameAllocatesNothing) {
  kelvo::comtest::Seen seen;
  const kelvo::com::Variant helper(kelvo::com::make<kelvo::comtest::Helper>(seen));
  kelvo::com::call(helper, "Careless", 0, 0, 0);  // builds the member table once
  const long before = allocations.load();
  const kelvo::com::Variant sum = kelvo::com::call(helper, "cAReLESS", 1, 2, 3);
  EXPECT_EQ(allocations.load(), before);
  EXPECT_EQ(sum.toI4(), 6);
}

}  // namespace

namespace {

// A table whose names share their length and their ends, so they meet in
// its index: each is still found by its own name in any case, and a name of
// that shape it does not hold is not found.
struct Alike : kelvo::com::DispatchObject<Alike, kelvo::com::IDispatch> {
  static const kelvo::com::DispatchTable<Alike>& table() {
    static const kelvo::com::DispatchTable<Alike> t = [] {
      kelvo::com::DispatchTable<Alike> d;
      for (const std::string_view name : {"SetAxis", "SetBxis", "SetCxis", "SetDxis", "SetExis",
                                          "SetFxis", "SetGxis", "SetHxis", "SetIxis", "SetJxis"})
        d.get(name, [](Alike&) { return std::int32_t{0}; });
      return d;
    }();
    return t;
  }
};

TEST(MemberName, NamesAlikeInLengthAndEndsAreToldApart) {
  const kelvo::com::DispatchTable<Alike>& t = Alike::table();
  kelvo::com::DispId id = 0;
  for (const std::string_view name : {"SetAxis", "SETBXIS", "setcxis", "SetDxis", "SetExis",
                                      "SetFxis", "SetGxis", "SetHxis", "SetIxis", "sEtJxIs"}) {
    EXPECT_EQ(t.idOfName(name), ++id) << name;
  }
  // A name's text that changes in place names the member it now names.
  char name[] = "SetAxis";
  EXPECT_EQ(t.idOfName(name), 1);
  name[3] = 'C';
  EXPECT_EQ(t.idOfName(name), 3);
  name[3] = 'K';
  try {
    t.idOfName(name);
    ADD_FAILURE() << name << " found";
  } catch (const kelvo::com::Error& e) {
    EXPECT_EQ(e.code(), kelvo::com::codes::memberNotFound);
  }
}

}  // namespace
