// The Project button reads the host's project afresh on every click and
// shows it in the project window; a failing read ends the click there.

#include <string>
#include <vector>

#include "platform/com/call_log.h"
#include "platform/com/error.h"
#include "tests/support/recording_host.h"
#include "tests/tool/tool_fixture.h"

namespace kelvo::testing {
namespace {

// The tool window is shown before each test, but the host is not yet known to it: a test calls
// init() first unless it wants the click to fail.
class ProjectClick : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    tool.show();
  }

  void init() { code().pluginHelper = com::Variant(host.helper()); }

  // The texts that answer each read, in turn.
  void scriptReads(const char* member, std::vector<std::string> answers) {
    // The lambda keeps its own copy of the answers and its own position, so each member advances
    // separately. One read more than there are answers makes at() throw instead of repeating the
    // last text.
    host.scriptCall(member, [answers, n = std::size_t{0}](com::Args&) mutable {
      return com::Variant(answers.at(n++));
    });
  }

  std::string name() const { return project.projectname->text().toStdString(); }
  std::string file() const { return project.filename->text().toStdString(); }

  RecordingHost host;
  // Taking the reference does not load the window; the test without init() relies on that.
  KelvoTestProject& project = theWindow<KelvoTestProject>();
};

// The project is fetched from the helper again for each of the two reads, so Helper.Project()
// appears twice.
const std::vector<std::string> oneClick = {"Helper.Project()", "Project.Name()", "Helper.Project()",
                                           "Project.BaseFilename()"};

TEST_F(ProjectClick, ReadsNameThenFileAfreshOnEveryClick) {
  init();
  scriptReads("Project.Name", {"Show A", "Show B"});
  scriptReads("Project.BaseFilename", {"/shows/a.lvr", "/shows/b.lvr"});

  tool.kelvo_project->click();
  EXPECT_EQ(host.calls(), oneClick);
  EXPECT_EQ(name(), "Show A");
  EXPECT_EQ(file(), "/shows/a.lvr");
  EXPECT_TRUE(project.isVisible());

  // Without this the second click's calls would be appended to the first's and could not equal
  // oneClick.
  host.clearCalls();
  tool.kelvo_project->click();
  EXPECT_EQ(host.calls(), oneClick);
  EXPECT_EQ(name(), "Show B");
  EXPECT_EQ(file(), "/shows/b.lvr");
  EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(ProjectClick, ShowsAnswersOfAnyKindAsText) {
  init();
  host.script("Project.Name", com::Variant(std::int32_t{42}));
  host.script("Project.BaseFilename", com::Variant(true));
  tool.kelvo_project->click();
  EXPECT_EQ(name(), "42");
  EXPECT_EQ(file(), "True");
}

TEST_F(ProjectClick, BeforeInitFailsAtItsFirstStep) {
  tool.kelvo_project->click();
  EXPECT_EQ(boxTexts(boxes), std::vector<std::string>{"Object variable not set"});
  // The host is asked before the project window is touched, so the failure leaves it unloaded.
  EXPECT_FALSE(project.isLoaded());
  EXPECT_TRUE(host.calls().empty());
}

TEST_F(ProjectClick, AFailingFileNameReadKeepsTheNameAndShowsNothing) {
  init();
  host.script("Project.Name", com::Variant("Show A"));
  host.log().failMember("Project", "BaseFilename", 1,
                        com::Error(com::codes::hostError, "no project file"));

  tool.kelvo_project->click();
  EXPECT_EQ(host.calls(), oneClick);
  EXPECT_EQ(boxTexts(boxes), std::vector<std::string>{"no project file"});
  // The name is written before the file name is read, so it stays when that read fails. Showing
  // the window comes last and is never reached.
  EXPECT_EQ(name(), "Show A");
  EXPECT_EQ(file(), "");
  EXPECT_FALSE(project.isVisible());
}

}  // namespace
}  // namespace kelvo::testing
