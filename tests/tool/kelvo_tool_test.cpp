// The host's project-data hooks and view mode: each shows its box and
// returns once it is closed, without touching the window.

#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "tests/tool/tool_fixture.h"

namespace kelvo::testing {
namespace {

// One hook under test: the name labels the test case, and the text is what its box must say.
struct Hook {
  const char* name;
  std::function<std::int32_t(IKelvoTool&)> call;
  const char* text;
};

void PrintTo(const Hook& h, std::ostream* os) {
  *os << h.name;
}

// Lets the hooks that return nothing share the table with AskToSaveProjectData: it calls the
// member and supplies the 0 that the test expects of all of them.
int none(void (IKelvoTool::*member)(), IKelvoTool& t) {
  (t.*member)();
  return 0;
}

class ProjectDataHooks : public ToolTest, public ::testing::WithParamInterface<Hook> {};

TEST_P(ProjectDataHooks, ShowTheirBoxAndAnswerFalse) {
  EXPECT_EQ(GetParam().call(hooks), 0);
  // Comparing the whole list also proves that there was exactly one box.
  EXPECT_EQ(boxes.boxes(), std::vector<forms::Box>{(forms::Box{"KelvoTest", GetParam().text})});
  EXPECT_FALSE(tool.isLoaded());
}

INSTANTIATE_TEST_SUITE_P(
    Members, ProjectDataHooks,
    ::testing::Values(
        Hook{"Clear", [](IKelvoTool& t) { return none(&IKelvoTool::ClearProjectData, t); },
             "IKelvoTool_ClearProjectData()"},
        Hook{"Load", [](IKelvoTool& t) { return none(&IKelvoTool::LoadProjectData, t); },
             "IKelvoTool_LoadProjectData()"},
        Hook{"Save", [](IKelvoTool& t) { return none(&IKelvoTool::SaveProjectData, t); },
             "IKelvoTool_SaveProjectData()"},
        Hook{"AskToSave", [](IKelvoTool& t) { return std::int32_t{t.AskToSaveProjectData()}; },
             "IKelvoTool_AskToSaveProjectData()"}),
    [](const ::testing::TestParamInfo<Hook>& info) { return std::string(info.param.name); });

struct Mode {
  std::int32_t value;
  const char* text;
};

void PrintTo(const Mode& m, std::ostream* os) {
  *os << m.value;
}

class ViewModes : public ToolTest, public ::testing::WithParamInterface<Mode> {};

TEST_P(ViewModes, ShowTheValueThenKeepIt) {
  // 7 is none of the tested modes, so the old value can be told from the new one in every case.
  code().viewMode = 7;
  // The value the shared state held while the box was up.
  std::vector<std::int32_t> heldDuringBox;
  // The call hands back the sink that was in place, which is kept to be restored. The replacement
  // refers to a local vector, so it must not stay installed after the test.
  forms::BoxSink recorder = forms::setBoxSink([&](const forms::Box& box) {
    EXPECT_EQ(box, (forms::Box{"KelvoTest", GetParam().text}));
    heldDuringBox.push_back(code().viewMode);
  });

  hooks.ViewMode(GetParam().value);
  forms::setBoxSink(std::move(recorder));

  // A single 7 means one box, shown before the new mode was stored. With mode 2 the box says
  // "ViewMode =2" while viewMode is still 7, and only afterwards does it become 2.
  EXPECT_EQ(heldDuringBox, std::vector<std::int32_t>{7});
  EXPECT_EQ(code().viewMode, GetParam().value);
  EXPECT_FALSE(tool.isLoaded());
}

// The value is not checked against a range: negative numbers and the smallest 32-bit integer are
// shown and kept as they are.
INSTANTIATE_TEST_SUITE_P(Values, ViewModes,
                         ::testing::Values(Mode{2, "ViewMode =2"}, Mode{1, "ViewMode =1"},
                                           Mode{-1, "ViewMode =-1"}, Mode{0, "ViewMode =0"},
                                           Mode{std::numeric_limits<std::int32_t>::min(),
                                                "ViewMode =-2147483648"}));

}  // namespace
}  // namespace kelvo::testing
