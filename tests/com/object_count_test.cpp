// A binary counts the objects it creates and takes them off its own count
// when they die, also for a class whose code lives in the shared library.

#include <gtest/gtest.h>

#include "platform/com/collection.h"
#include "platform/com/module_count.h"

namespace {

TEST(ObjectCount, ObjectOfASharedLibraryClassIsCountedByItsCreator) {
  const long before = kelvo::com::moduleCount().objects();
  {
    const kelvo::com::Ptr<kelvo::com::Collection> c = kelvo::com::make<kelvo::com::Collection>();
    c->add(kelvo::com::Variant(std::int32_t{1}));
    EXPECT_EQ(kelvo::com::moduleCount().objects(), before + 1);
  }
  EXPECT_EQ(kelvo::com::moduleCount().objects(), before);
}

}  // namespace
