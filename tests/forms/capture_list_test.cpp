// The capture list: lines at the top and at the bottom, as a list box
// shows them, and a view that paints the lines in sight.

#include <string>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/com/error.h"
#include "platform/forms/capture_list.h"
#include "platform/forms/message_box.h"
#include "tests/support/expect_error.h"

namespace {

using kelvo::testing::failsWith;

std::vector<std::string> linesOf(const kelvo::forms::CaptureList& list) {
  std::vector<std::string> r;
  for (int i = 0; i < list.count(); ++i) r.push_back(list.line(i));
  return r;
}

TEST(CaptureList, TopLinesComeNewestFirstAndAppendedOldestFirst) {
  kelvo::forms::CaptureList list(nullptr, "capture");
  list.append("Modules Changed");
  list.insertTop("Blackout received");
  list.append("");
  list.insertTop("Freeze received");
  list.append("View changed");
  EXPECT_EQ(linesOf(list), (std::vector<std::string>{"Freeze received", "Blackout received",
                                                     "Modules Changed", "", "View changed"}));
}

TEST(CaptureList, KeepsLinesOfAnyLengthIntact) {
  kelvo::forms::CaptureList list(nullptr, "capture");
  // Long lines cross the store's block size; text is kept byte for byte.
  const std::string longLine(200000, 'x');
  const std::string umlaut = "Kan\xC3\xA4le";
  for (int i = 0; i < 3000; ++i) list.append("line " + std::to_string(i));
  list.insertTop(longLine);
  list.append(umlaut);
  list.insertTop("");
  ASSERT_EQ(list.count(), 3003);
  EXPECT_EQ(list.line(0), "");
  EXPECT_EQ(list.line(1), longLine);
  EXPECT_EQ(list.line(2), "line 0");
  EXPECT_EQ(list.line(3001), "line 2999");
  EXPECT_EQ(list.line(3002), umlaut);
}

TEST(CaptureList, ClearEmptiesAndLinesOutsideFail) {
  kelvo::forms::CaptureList list(nullptr, "capture");
  list.append("one");
  list.clear();
  EXPECT_EQ(list.count(), 0);
  for (const int bad : {0, -1}) {
    EXPECT_TRUE(failsWith(kelvo::com::codes::subscriptOutOfRange, [&] { list.line(bad); }))
        << "line " << bad << " exists";
  }
  list.insertTop("again");
  EXPECT_EQ(linesOf(list), (std::vector<std::string>{"again"}));
}

TEST(CaptureList, ScrollBarCoversTheLinesOutOfSight) {
  kelvo::forms::CaptureList list(nullptr, "capture");
  list.resize(300, 200);
  list.show();
  QApplication::processEvents();
  for (int i = 0; i < 1000; ++i) list.append("line");
  // The range follows a burst of lines when the event loop comes back.
  QApplication::processEvents();
  QScrollBar* bar = list.verticalScrollBar();
  const int visible = bar->pageStep();
  ASSERT_GT(visible, 1);
  EXPECT_EQ(bar->maximum(), 1000 - visible);
  bar->setValue(bar->maximum());
  EXPECT_EQ(list.topIndex(), 1000 - visible);
  list.clear();
  EXPECT_EQ(bar->maximum(), 0);
}

// With many lines the range moves only when the handle would: the user who
// takes the scroll bar still reaches the last line.
TEST(CaptureList, ScrollBarReachesTheLastLineWhenTheUserTakesIt) {
  kelvo::forms::CaptureList list(nullptr, "capture");
  list.resize(300, 200);
  list.show();
  for (int i = 0; i < 100000; ++i) list.append("line");
  // The scroll bar shows, and the viewport narrows after.
  for (int pass = 0; pass < 5; ++pass) QApplication::processEvents();
  for (int i = 0; i < 10; ++i) list.append("more");
  QApplication::processEvents();
  QScrollBar* bar = list.verticalScrollBar();
  QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 2));
  QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 2));
  EXPECT_EQ(bar->maximum(), list.count() - bar->pageStep());
  bar->setValue(bar->maximum());
  EXPECT_EQ(list.line(list.topIndex() + bar->pageStep() - 1), "more");
}

// What shows after lines came at the top and the bottom (the painted lines
// moved by their pixels, the new ones painted) is what a whole repaint shows.
TEST(CaptureList, LinesMovedByTheirPixelsShowAsAWholeRepaint) {
  kelvo::forms::CaptureList list(nullptr, "capture");
  list.resize(300, 200);
  list.show();
  for (int i = 0; i < 3; ++i) list.append("first " + std::to_string(i));
  QApplication::processEvents();
  list.setListIndex(1);
  QApplication::processEvents();
  for (int burst = 0; burst < 3; ++burst) {
    for (int i = 0; i < burst + 1; ++i) list.insertTop("top " + std::to_string(burst * 10 + i));
    list.append("bottom " + std::to_string(burst));
    QApplication::processEvents();
    const QWidget* view = list.viewport();
    const QPoint at = view->mapTo(view->window(), QPoint(0, 0));
    const QImage shown =
        list.screen()
            ->grabWindow(view->window()->winId(), at.x(), at.y(), view->width(), view->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    const QImage whole = list.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, whole) << "after burst " << burst;
  }
}

// Whatever its height, the list shows whole lines only, also scrolled to
// its end: the viewport holds a whole number of lines and the last line
// sits fully inside it.
TEST(CaptureList, ShowsWholeLinesOnlyAtAnyHeight) {
  kelvo::forms::CaptureList list(nullptr, "capture");
  for (int i = 0; i < 100; ++i) list.append("line " + std::to_string(i));
  list.show();
  const int line = list.fontMetrics().height();
  for (const int height : {100, 107, 113, 3 * line + line / 2}) {
    SCOPED_TRACE(height);
    list.resize(300, height);
    QApplication::processEvents();
    const int viewport = list.viewport()->height();
    EXPECT_EQ(viewport % line, 0);
    EXPECT_GT(viewport + line, list.contentsRect().height());
    QScrollBar* bar = list.verticalScrollBar();
    bar->setValue(bar->maximum());
    EXPECT_EQ((list.count() - list.topIndex()) * line, viewport);
  }
}

TEST(CaptureList, AClickPicksTheLineUnderItAndTheLineStaysPicked) {
  kelvo::forms::BoxRecorder boxes;
  kelvo::forms::CaptureList list(nullptr, "capture");
  list.resize(300, 200);
  list.show();
  for (const char* line : {"a", "b", "c"}) list.append(line);
  QApplication::processEvents();
  EXPECT_EQ(list.listIndex(), -1);
  int picks = 0;
  kelvo::forms::onSelect(&list, [&] {
    ++picks;
    throw kelvo::com::Error(kelvo::com::codes::hostError, "from the pick");
  });

  const int lineHeight = list.fontMetrics().height();
  const QPoint second(10, lineHeight + lineHeight / 2);
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second);
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second);
  EXPECT_EQ(list.listIndex(), 1);
  // Below the last line there is nothing to pick.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(10, 5 * lineHeight));
  EXPECT_EQ(list.listIndex(), 1);
  EXPECT_EQ(picks, 1);
  EXPECT_EQ(boxes.boxes(), (std::vector<kelvo::forms::Box>{{"KelvoTest", "from the pick"}}));

  // The picked line stays picked as lines come; that is no change of pick.
  list.insertTop("new");
  EXPECT_EQ(list.line(list.listIndex()), "b");
  list.append("d");
  EXPECT_EQ(list.line(list.listIndex()), "b");
  EXPECT_EQ(picks, 1);
  kelvo::forms::onSelect(&list, nullptr);

  EXPECT_THROW(list.setListIndex(5), kelvo::com::Error);
  EXPECT_EQ(list.listIndex(), 2);
  list.clear();
  EXPECT_EQ(list.listIndex(), -1);
}

}  // namespace
