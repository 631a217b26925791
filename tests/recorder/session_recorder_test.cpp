// What the recorder writes for the boxes of an act: a plain box becomes its
// `expect box`; a question (the main window's about a changed show) is
// answered before the host's step it lets through, which replays without
// asking, so it is written as no box at all.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/host.h"
#include "host/recorder/session_recorder.h"
#include "platform/forms/message_box.h"

namespace kelvo::recorder {
namespace {

TEST(SessionRecorder, AQuestionIsNoBoxOfTheActAroundIt) {
  forms::BoxRecorder boxes;
  host::Host host;
  SessionRecorder recorder(host, {}, nullptr);
  host.desk(5, 10);
  EXPECT_EQ(forms::askBox({"kelvo-host",
                           "Save them first?",
                           forms::BoxIcon::Warning,
                           {"Save", "Discard", "Cancel"}}),
            "Cancel");
  forms::messageBox("plain", "KelvoTest");
  const std::vector<std::string> lines = recorder.lines();
  const std::vector<std::string> wanted = {"skip calls", "host desk 5 10",
                                           "expect box \"KelvoTest\" \"plain\""};
  EXPECT_EQ(std::vector(lines.end() - static_cast<std::ptrdiff_t>(wanted.size()), lines.end()),
            wanted);
  EXPECT_EQ(boxes.boxes().size(), 2u) << "both boxes shown";
}

}  // namespace
}  // namespace kelvo::recorder
