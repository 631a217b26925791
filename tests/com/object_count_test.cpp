// A binary counts the objects it creates and takes them off its own count
// when they die, also for a class whose code lives in the shared library.

#include <gtest/gtest.h>

#include "platform/com/collection.h"
#include "platform/com/module_count.h"

namespace {

TEST(ObjectCount, ObjectOfASharedLibraryClassIsCountedByItsCreator) {
  const long before = com::moduleCount().objects();
  {
    const com::Ptr<com::Collection> c = com::make<com::Collection>();
    c->add(com::Variant(std::int32_t{1}));
    EXPECT_EQ(com::moduleCount().objects(), before + 1);
  }
  EXPECT_EQ(com::moduleCount().objects(), before);
}

}  // namespace
