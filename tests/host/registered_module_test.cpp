// The built module loaded from the process's registry: its entry is found
// by the file it names, whatever the letter case of the key and whichever
// path of the file the registry holds.

#include <gtest/gtest.h>

#include <filesystem>

#include <QCoreApplication>

#include "core/plugin_ids.h"
#include "host/host.h"
#include "platform/com/registry.h"
#include "platform/forms/message_box.h"
#include "tests/support/temp_dir.h"

namespace kelvo::host::testing {
namespace {

namespace fs = std::filesystem;

class RegisteredModuleTest : public ::testing::Test {
 protected:
  ~RegisteredModuleTest() override { com::Registry::process() = com::Registry(); }

  kelvo::testing::TempDir dir;
  forms::BoxRecorder boxes;
};

TEST_F(RegisteredModuleTest, IsLoadedThroughALinkUnderAKeyInAnyLetterCase) {
  const std::string link = dir.file("KelvoTest.so");
  fs::create_symlink(fs::absolute(KELVO_MODULE), link);
  const std::string key = "clsid/" + CLSID_clsKelvoPlugIn.toString(com::Guid::Case::Lower);
  for (const char* suffix : {"/InprocServer32", "/inprocserver32", "/INPROCSERVER32"}) {
    SCOPED_TRACE(suffix);
    com::Registry::process() = com::Registry();
    com::Registry::process().set(key + suffix, link);
    Host host;
    EXPECT_EQ(host.loadRegistered(), 0);
    ASSERT_EQ(host.plugins().size(), 1u);
    EXPECT_TRUE(fs::equivalent(host.plugins()[0]->file(), KELVO_MODULE));
    host.shutdown();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace
}  // namespace kelvo::host::testing
