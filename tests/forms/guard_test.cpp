// The handler guard and the message-box service.

#include <stdexcept>
#include <string>
#include <vector>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/com/call_context.h"
#include "platform/com/error.h"
#include "platform/forms/controls.h"
#include "platform/forms/guard.h"
#include "platform/forms/message_box.h"

namespace {

using kelvo::forms::Box;
using kelvo::forms::BoxIcon;

TEST(Guard, FailingStepEndsTheHandlerKeepsEarlierStepsAndTheNextEventRuns) {
  kelvo::forms::BoxRecorder boxes;
  QWidget window;
  QPushButton* button = kelvo::forms::button(&window, "button", "Go", 0, 0, 1000, 372);
  std::vector<int> done;
  // The handler captures the flag by reference, so the same connected handler can fail on the
  // first click and run through on the second.
  bool fail = true;
  kelvo::forms::onClick(button, [&] {
    done.push_back(1);
    done.push_back(2);
    if (fail) throw kelvo::com::Error(kelvo::com::codes::objectNotSet, "Object variable not set");
    done.push_back(3);
  });

  // click() runs the handler before it returns. The error must not come out of this call; it ends
  // in the recorder, and the steps done before the throw stay done.
  button->click();
  EXPECT_EQ(done, (std::vector<int>{1, 2}));
  EXPECT_EQ(boxes.boxes(), (std::vector<Box>{{"KelvoTest", "Object variable not set"}}));

  fail = false;
  done.clear();
  button->click();
  EXPECT_EQ(done, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(boxes.boxes().size(), 1u);
}

// The result tells whether the step ran to its end. A thrown value that is no exception object,
// such as 42, carries no message and gets the fixed text.
TEST(Guard, ShowsEveryKindOfFailure) {
  kelvo::forms::BoxRecorder boxes;
  EXPECT_TRUE(kelvo::forms::guard([] {}));
  EXPECT_FALSE(kelvo::forms::guard(
      [] { throw kelvo::com::Error(kelvo::com::codes::hostError, "host says no"); }));
  EXPECT_FALSE(kelvo::forms::guard([] { throw std::runtime_error("plain failure"); }));
  EXPECT_FALSE(kelvo::forms::guard([] { throw 42; }));
  ASSERT_EQ(boxes.boxes().size(), 3u);
  EXPECT_EQ(boxes.boxes()[0].text, "host says no");
  EXPECT_EQ(boxes.boxes()[1].text, "plain failure");
  EXPECT_EQ(boxes.boxes()[2].text, "Unknown error");
  for (const Box& b : boxes.boxes()) EXPECT_EQ(b.title, "KelvoTest");
}

// A window that is not the module's brings its own title and the error
// icon, and may be told the failure too; the module's boxes keep theirs.
TEST(Guard, ShowsTheCallersTitleWhenGivenOne) {
  kelvo::forms::BoxRecorder boxes;
  EXPECT_TRUE(kelvo::forms::guard([] {}, "kelvo-host"));
  EXPECT_FALSE(
      kelvo::forms::guard([] { throw std::runtime_error("plain failure"); }, "kelvo-host"));
  EXPECT_FALSE(kelvo::forms::guard([] { throw 42; }));
  // A given title also switches the icon to Critical, while the default title goes with no icon.
  // The comparison comes before the last guard call, whose failure adds another box.
  EXPECT_EQ(boxes.boxes(), (std::vector<Box>{{"kelvo-host", "plain failure", BoxIcon::Critical},
                                             {"KelvoTest", "Unknown error", BoxIcon::None}}));
  std::vector<std::string> told;
  EXPECT_FALSE(kelvo::forms::guard([] { throw std::runtime_error("said twice"); }, "kelvo-host",
                                   [&told](const std::string& d) { told.push_back(d); }));
  EXPECT_EQ(told, std::vector<std::string>{"said twice"});
}

// Each run of a handler is a call context of its own, also one that a
// handler starts inside another; the context around it is back afterwards.
TEST(Guard, RunsEachHandlerInACallContextOfItsOwn) {
  // The expected pattern is outside, A, B, A, C, outside: the nested run gets its own context B, A
  // is back once it ends, and a later run gets C instead of reusing A.
  const std::uint64_t outside = kelvo::com::currentCallContext();
  std::vector<std::uint64_t> seen;
  kelvo::forms::guard([&] {
    seen.push_back(kelvo::com::currentCallContext());
    kelvo::forms::guard([&] { seen.push_back(kelvo::com::currentCallContext()); });
    seen.push_back(kelvo::com::currentCallContext());
  });
  kelvo::forms::guard([&] { seen.push_back(kelvo::com::currentCallContext()); });
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_NE(seen[0], outside);
  EXPECT_NE(seen[1], seen[0]);
  EXPECT_EQ(seen[2], seen[0]);
  EXPECT_NE(seen[3], seen[0]);
  EXPECT_EQ(kelvo::com::currentCallContext(), outside);
}

TEST(MessageBox, RecorderKeepsEveryBoxInOrderAndRestoresTheSinkBefore) {
  std::vector<Box> outer;
  // The recorder in the inner block takes the place of this sink, and the end of its scope puts it
  // back. That is why outer receives only the last message.
  kelvo::forms::setBoxSink([&outer](const Box& b) { outer.push_back(b); });
  {
    kelvo::forms::BoxRecorder boxes;
    kelvo::forms::messageBox("IKelvoTool_ClearProjectData()");
    kelvo::forms::messageBox("ViewMode =2", "Own title");
    kelvo::forms::messageBox("");
    // A Box lists its title first, while messageBox takes the text first. An empty text is
    // recorded like any other.
    EXPECT_EQ(boxes.boxes(), (std::vector<Box>{{"KelvoTest", "IKelvoTool_ClearProjectData()"},
                                               {"Own title", "ViewMode =2"},
                                               {"KelvoTest", ""}}));
    boxes.clear();
    EXPECT_TRUE(boxes.boxes().empty());
  }
  kelvo::forms::messageBox("after");
  EXPECT_EQ(outer, (std::vector<Box>{{"KelvoTest", "after"}}));
  // The sink refers to a local vector, so it has to be removed before the test returns or a later
  // box would write to a destroyed object.
  kelvo::forms::setBoxSink({});
}

// A box shows its text as it is: a device name such as "<b>Spot</b>" in a
// host's error is no markup.
TEST(MessageBox, ShowsItsTextAsPlainText) {
  QString shown;
  Qt::TextFormat format = Qt::AutoText;
  // No recorder is active, so a real box opens and messageBox does not return until it is closed.
  // The timer has to be set beforehand: it fires in the box's event loop, reads the box and
  // accepts it.
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
        shown = box->text();
        format = box->textFormat();
        box->accept();
      }
    }
  });
  kelvo::forms::messageBox("no device <b>Spot</b>", "kelvo-host");
  EXPECT_EQ(shown, "no device <b>Spot</b>");
  // The format starts as AutoText, so PlainText can only have come from the box. The text alone
  // would prove little, since QMessageBox returns it unchanged in either format.
  EXPECT_EQ(format, Qt::PlainText);
}

}  // namespace
