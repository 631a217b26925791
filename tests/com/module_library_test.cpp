// Loading a module by path: what cannot be loaded fails with an error that
// names the path (and the missing symbol); a good module's entry points are
// resolved and answer.

#include <elf.h>
#include <gtest/gtest.h>
#include <link.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/com/module_library.h"
#include "platform/com/registry.h"
#include "tests/com/test_module_ids.h"
#include "tests/support/temp_dir.h"

namespace {

using kelvo::com::ModuleLibrary;
using namespace kelvo::com::literals;

// The error that loading `path` fails with.
kelvo::com::Error loadError(const std::string& path) {
  try {
    ModuleLibrary module(path);
  } catch (const kelvo::com::Error& e) {
    return e;
  }
  ADD_FAILURE() << path << " loaded";
  return kelvo::com::Error(kelvo::com::codes::ok, "");
}

TEST(ModuleLibrary, WhatIsNotAModuleFailsNamingThePath) {
  const kelvo::testing::TempDir dir;
  const std::string missing = dir.file("missing.so");
  const std::string text = dir.file("text.so");
  std::ofstream(text) << "not a module\n";

  struct Case {
    std::string path;
    std::int32_t code;
  };
  for (const Case& c :
       {Case{missing, kelvo::com::codes::fileNotFound}, Case{text, kelvo::com::codes::moduleLoad},
        Case{dir.path().string(), kelvo::com::codes::moduleLoad}}) {
    const kelvo::com::Error e = loadError(c.path);
    EXPECT_EQ(e.code(), c.code) << e.what();
    EXPECT_NE(std::string(e.what()).find(c.path), std::string::npos) << e.what();
  }
}

// A file the loader would map past its end (SIGBUS), follow into memory
// that is not there (SIGSEGV) or could not run is refused before it is
// loaded, with the reason.
TEST(ModuleLibrary, WhatIsNoCompleteSharedObjectForThisMachineIsRefusedUnloaded) {
  const kelvo::testing::TempDir dir;
  std::ifstream in(COM_TEST_MODULE, std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(whole.size(), 4096u);
  std::string otherMachine = whole;
  otherMachine[18] = static_cast<char>(otherMachine[18] ^ 0x7f);  // e_machine
  std::string executable = whole;
  executable[16] = 2;  // e_type ET_EXEC
  // Header faults the loader would follow into memory that is not there.
  const auto header = [&](std::string& bytes) -> ElfW(Ehdr) &
  { return *reinterpret_cast<ElfW(Ehdr)*>(bytes.data()); };
  const auto segment = [&](std::string& bytes, unsigned type) -> ElfW(Phdr) & {
    for (unsigned i = 0;; ++i) {
      auto& s = *reinterpret_cast<ElfW(Phdr)*>(bytes.data() + header(bytes).e_phoff +
                                               i * sizeof(ElfW(Phdr)));
      if (s.p_type == type) return s;
    }
  };
  const auto dynamic = [&](std::string& bytes, long long tag) -> ElfW(Dyn) & {
    auto* d = reinterpret_cast<ElfW(Dyn)*>(bytes.data() + segment(bytes, PT_DYNAMIC).p_offset);
    while (d->d_tag != tag) ++d;
    return *d;
  };
  std::string dynamicAway = whole;
  segment(dynamicAway, PT_DYNAMIC).p_vaddr += 0x40000000;
  std::string stringsPastTheEnd = whole;
  dynamic(stringsPastTheEnd, DT_STRSZ).d_un.d_val = 0x7fffffff;
  std::string relocationAway = whole;
  {
    // The file offset of the relocations is their address in the first segment.
    const auto at = dynamic(relocationAway, DT_RELA).d_un.d_ptr;
    reinterpret_cast<ElfW(Rela)*>(relocationAway.data() + at)->r_offset = 0x7fff00000000;
  }
  struct Case {
    const char* name;
    std::string bytes;
    std::string reason;
  };
  for (const Case& c :
       {Case{"short", whole.substr(0, 20), "the file is too short for an ELF header"},
        Case{"headerOnly", whole.substr(0, 64), "the file is cut short: its program headers"},
        Case{"halfway", whole.substr(0, whole.size() / 2), "the file is cut short: segment "},
        Case{"otherMachine", otherMachine, "built for another kind of machine"},
        Case{"executable", executable, "not a shared object"},
        Case{"dynamicAway", dynamicAway, "the dynamic section is outside every loaded segment"},
        Case{"stringsPastTheEnd", stringsPastTheEnd, "the string table is outside what is loaded"},
        Case{"relocationAway", relocationAway, "a relocation is aimed outside what is loaded"}}) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.file(std::string(c.name) + ".so");
    std::ofstream(path, std::ios::binary) << c.bytes;
    const kelvo::com::Error e = loadError(path);
    EXPECT_EQ(e.code(), kelvo::com::codes::moduleLoad);
    EXPECT_EQ(std::string(e.what()).rfind(path + ": not a loadable module (" + c.reason, 0), 0u)
        << e.what();
  }
}

// DllCanUnloadNow is a C function; one that throws all the same fails like
// any call, and the module is let go without taking the process down.
TEST(ModuleLibrary, UnloadCheckThatThrowsFailsNamingThePathAndTheModuleGoesQuietly) {
  const ModuleLibrary module(COM_THROWING_UNLOAD_MODULE);
  try {
    (void)module.canUnloadNow();
    FAIL() << "DllCanUnloadNow answered";
  } catch (const kelvo::com::Error& e) {
    EXPECT_EQ(std::string(e.what()), std::string(COM_THROWING_UNLOAD_MODULE) +
                                         ": DllCanUnloadNow failed: unexpected failure: the unload "
                                         "check broke");
  }
}

TEST(ModuleLibrary, EntryPointMissingOrNotAFunctionFailsNamingPathAndSymbol) {
  struct Case {
    const char* path;
    std::string said;
  };
  for (const Case& c :
       {Case{COM_PARTIAL_MODULE, ": entry point DllRegisterServer not found"},
        Case{COM_DATA_ENTRY_MODULE, ": entry point DllGetClassObject is not a function"}}) {
    const kelvo::com::Error e = loadError(c.path);
    EXPECT_EQ(e.code(), kelvo::com::codes::moduleLoad);
    EXPECT_EQ(std::string(e.what()), c.path + c.said);
  }
}

TEST(ModuleLibrary, ResolvesAndCallsTheFourEntryPoints) {
  const ModuleLibrary module(COM_TEST_MODULE);
  EXPECT_TRUE(module.canUnloadNow());

  {
    const kelvo::com::Ptr<kelvo::com::IClassFactory> factory =
        module.classFactory(kelvo::comtest::testModuleClass);
    ASSERT_TRUE(factory);
    EXPECT_FALSE(module.canUnloadNow());
    const auto object = kelvo::com::Ptr<kelvo::com::Unknown>::adopt(
        static_cast<kelvo::com::Unknown*>(factory->createInstance(kelvo::com::Unknown::iid)));
    EXPECT_TRUE(object);
  }
  EXPECT_TRUE(module.canUnloadNow());

  const std::string key = "CLSID/" + kelvo::comtest::testModuleClass.toString() + "/InprocServer32";
  kelvo::com::Registry& registry = kelvo::com::Registry::process();
  module.registerServer();
  EXPECT_EQ(registry.value(key), std::filesystem::path(COM_TEST_MODULE).string());
  module.unregisterServer();
  EXPECT_FALSE(registry.value(key));
}

TEST(ModuleLibrary, ClassTheModuleDoesNotHaveFailsWithItsCode) {
  const ModuleLibrary module(COM_TEST_MODULE);
  constexpr kelvo::com::Guid other = "{00000000-1111-2222-3333-444444444444}"_guid;
  try {
    module.classFactory(other);
    ADD_FAILURE() << "a factory for a class the module does not have";
  } catch (const kelvo::com::Error& e) {
    EXPECT_EQ(e.code(), kelvo::com::codes::classNotAvailable);
    EXPECT_NE(std::string(e.what()).find(COM_TEST_MODULE), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("DllGetClassObject"), std::string::npos) << e.what();
  }
}

}  // namespace
