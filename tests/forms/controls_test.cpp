// Controls with the classic toolkit's rules: list positions, selection
// handlers, option buttons, mouse handlers, fonts and control arrays.

#include <memory>
#include <string>

#include <QApplication>
#include <QFontDatabase>
#include <QFrame>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/com/error.h"
#include "platform/forms/capture_list.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/message_box.h"
#include "tests/forms/input.h"
#include "tests/support/expect_error.h"

namespace {

using kelvo::testing::failsWith;

// Entries in and out of each kind of list.
void add(kelvo::forms::ListBox* l, const char* text) {
  l->addItem(text);
}
void add(kelvo::forms::DropDownList* l, const char* text) {
  l->addItem(text);
}
// CaptureList names its operations append, clear and line where the other two lists have addItem,
// clearItems and itemText. The typed tests go through these overloads so that one test body fits
// all three.
void add(kelvo::forms::CaptureList* l, const char* text) {
  l->append(text);
}
void clearAll(kelvo::forms::ListBox* l) {
  l->clearItems();
}
void clearAll(kelvo::forms::DropDownList* l) {
  l->clearItems();
}
void clearAll(kelvo::forms::CaptureList* l) {
  l->clear();
}
std::string entry(const kelvo::forms::ListBox* l, int i) {
  return l->itemText(i);
}
std::string entry(const kelvo::forms::DropDownList* l, int i) {
  return l->itemText(i);
}
std::string entry(const kelvo::forms::CaptureList* l, int i) {
  return l->line(i);
}

// Every kind of list shares the rules of positions and selection.
template <class List>
class SelectionTest : public ::testing::Test {
 protected:
  // The handler is attached before the three entries go in, so a run caused by adding would
  // already show in runs when a test body starts.
  SelectionTest() {
    kelvo::forms::onSelect(list, [this] { ++runs; });
    for (const char* t : {"1. Item", "2. Item", "3. Item"}) add(list, t);
  }

  kelvo::forms::BoxRecorder boxes;
  QWidget window;
  // The window is the parent and deletes the list with itself, so nothing here deletes it. It must
  // be declared before the list, because members are initialised in the order of their
  // declaration.
  List* list = new List(&window, "Liste");
  int runs = 0;
};

using ListKinds =
    ::testing::Types<kelvo::forms::ListBox, kelvo::forms::DropDownList, kelvo::forms::CaptureList>;
// Each typed test below is built once per list kind. Fixture members need this-> there, because
// the base class depends on the type parameter.
TYPED_TEST_SUITE(SelectionTest, ListKinds);

TYPED_TEST(SelectionTest, AddingPicksNothingAndRunsNothing) {
  EXPECT_EQ(this->list->count(), 3);
  EXPECT_EQ(this->list->listIndex(), -1);
  EXPECT_EQ(entry(this->list, 2), "3. Item");
  EXPECT_EQ(this->runs, 0);
}

// The handler follows changes, not calls: -1 to 1 is the first run, 1 to 1 adds none, and 1 back
// to -1 is the second. Clearing the selection therefore counts as a change like any other.
TYPED_TEST(SelectionTest, ChangeByCodeRunsTheHandlerOnceAndTheSameEntryNothing) {
  this->list->setListIndex(1);
  EXPECT_EQ(this->runs, 1);
  EXPECT_EQ(this->list->listIndex(), 1);
  this->list->setListIndex(1);
  EXPECT_EQ(this->runs, 1);
  this->list->setListIndex(-1);
  EXPECT_EQ(this->runs, 2);
  EXPECT_EQ(this->list->listIndex(), -1);
}

// With three entries the accepted positions are -1 to 2, so 3 and -2 are the nearest values
// outside on either side. The single run comes from selecting entry 0 beforehand; the refused
// calls add none.
TYPED_TEST(SelectionTest, PositionOutsideTheEntriesIsRefusedAndChangesNothing) {
  this->list->setListIndex(0);
  for (const int bad : {3, -2}) {
    EXPECT_TRUE(
        failsWith(kelvo::com::codes::invalidPropertyValue, [&] { this->list->setListIndex(bad); }))
        << bad << " was taken";
  }
  EXPECT_EQ(this->list->listIndex(), 0);
  EXPECT_EQ(this->runs, 1);
  // Reading an entry past the end throws as well, instead of returning an empty text.
  EXPECT_THROW(entry(this->list, 3), kelvo::com::Error);
}

// The selection goes from 2 to -1 here, which through setListIndex would be a change with a run.
// Clearing is the exception, so runs stays at the 1 from the selection before it.
TYPED_TEST(SelectionTest, ClearingEmptiesWithoutRunningTheHandler) {
  this->list->setListIndex(2);
  clearAll(this->list);
  EXPECT_EQ(this->list->count(), 0);
  EXPECT_EQ(this->list->listIndex(), -1);
  EXPECT_EQ(this->runs, 1);
  // A plain QComboBox selects the first item put into an empty box. The list must still report -1
  // after this.
  add(this->list, "again");
  EXPECT_EQ(this->list->listIndex(), -1);
}

TYPED_TEST(SelectionTest, HandlerFailingForACodeChangeFailsToTheCaller) {
  kelvo::forms::onSelect(
      this->list, [] { throw kelvo::com::Error(kelvo::com::codes::hostError, "select failed"); });
  // For a change made by code the error reaches the code that made it, and no box is shown.
  // Compare the user's pick below, where there is no caller to take the error and it ends in a
  // box.
  EXPECT_THROW(this->list->setListIndex(0), kelvo::com::Error);
  EXPECT_EQ(this->list->listIndex(), 0);  // the change itself stays done
  EXPECT_TRUE(this->boxes.boxes().empty());
}

TEST(ListBox, UserPickRunsTheHandlerThroughTheGuardOncePerChange) {
  kelvo::forms::BoxRecorder boxes;
  QWidget window;
  auto* list = new kelvo::forms::ListBox(&window, "Liste");
  // The list needs a real size before the click, since the position is taken from the laid-out row
  // of its second entry.
  kelvo::forms::place(list, 0, 0, 2000, 2000);
  for (const char* t : {"a", "b"}) list->addItem(t);
  int runs = 0;
  kelvo::forms::onSelect(list, [&] {
    ++runs;
    throw kelvo::com::Error(kelvo::com::codes::hostError, "from the pick");
  });
  window.show();
  // visualItemRect answers in viewport coordinates, so the clicks have to go to the viewport and
  // not to the list itself.
  const QPoint second = list->visualItemRect(list->item(1)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second);
  // The second click hits the entry already selected. It must neither run the handler nor add a
  // second box.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(list->listIndex(), 1);
  EXPECT_EQ(boxes.boxes(), (std::vector<kelvo::forms::Box>{{"KelvoTest", "from the pick"}}));
}

// Whatever its height, a list box shows whole lines only, also scrolled to
// its end.
TEST(ListBox, ShowsWholeLinesOnlyAtAnyHeight) {
  QWidget window;
  auto* list = new kelvo::forms::ListBox(&window, "Liste");
  // Forty entries are more than the tested heights can hold, so scrolling to the end really moves
  // the list.
  for (int i = 0; i < 40; ++i) list->addItem(std::to_string(i + 1) + ". Item");
  window.show();
  const int line = list->sizeHintForRow(0);
  // sizeHintForRow returns -1 when there is no such row. Stopping here keeps the remainder and the
  // height computed below meaningful.
  ASSERT_GT(line, 0);
  // The last height is three and a half lines in whatever font is in use: with a line of 16 pixels
  // it is 3 * 16 + 8 = 56, which must leave a viewport of whole lines.
  for (const int height : {100, 107, 113, 3 * line + line / 2}) {
    SCOPED_TRACE(height);
    list->resize(200, height);
    QApplication::processEvents();
    EXPECT_EQ(list->viewport()->height() % line, 0);
    list->scrollToBottom();
    const QRect last = list->visualItemRect(list->item(list->count() - 1));
    EXPECT_TRUE(list->viewport()->rect().contains(last));
  }
}

// A horizontal line is one pixel high, drawn in the window's text colour.
TEST(Line, IsOnePlainPixelInTheWindowsLineColour) {
  QWidget window;
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window, Qt::white);
  palette.setColor(QPalette::WindowText, Qt::blue);
  window.setPalette(palette);
  window.setAutoFillBackground(true);
  window.resize(400, 200);
  // The arguments after the name are the left end, the right end and the height on the window, all
  // in twips. The width is the difference of the two converted ends, not the converted difference,
  // which rounding could make a pixel different.
  QFrame* line = kelvo::forms::hline(&window, "Line1", 240, 3480, 1440);
  EXPECT_EQ(line->objectName().toStdString(), "Line1");
  EXPECT_EQ(line->height(), 1);
  EXPECT_EQ(line->y(), kelvo::forms::twipsY(1440));
  EXPECT_EQ(line->x(), kelvo::forms::twipsX(240));
  EXPECT_EQ(line->width(), kelvo::forms::twipsX(3480) - kelvo::forms::twipsX(240));

  const QImage shot = window.grab().toImage();
  // Sampling the middle column, with the rows directly above and below, shows that the line is one
  // row of the text colour without a shadow or frame around it.
  const int x = line->x() + line->width() / 2;
  EXPECT_EQ(QColor(shot.pixel(x, line->y())), QColor(Qt::blue));
  EXPECT_EQ(QColor(shot.pixel(x, line->y() - 1)), QColor(Qt::white));
  EXPECT_EQ(QColor(shot.pixel(x, line->y() + 1)), QColor(Qt::white));
}

TEST(DropDownList, UserPickRunsTheHandlerAndTextFollows) {
  QWidget window;
  auto* list = new kelvo::forms::DropDownList(&window, "CUser");
  for (const char* t : {"every command", "every cycle"}) list->addItem(t);
  EXPECT_EQ(list->text(), "");
  int runs = 0;
  kelvo::forms::onSelect(list, [&] { ++runs; });
  // This is Qt's own call and bypasses setListIndex, so the handler has to follow the widget's
  // change of index. The repeat on the next line changes nothing and adds no run.
  list->setCurrentIndex(1);  // what a pick in the popup does
  list->setCurrentIndex(1);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(list->listIndex(), 1);
  EXPECT_EQ(list->text(), "every cycle");
  EXPECT_FALSE(list->isEditable());
}

// A window with a group of two option buttons in a frame and one outside.
class OptionsForm : public kelvo::forms::Form {
 public:
  explicit OptionsForm(kelvo::forms::LoadedForms& loaded) : Form(loaded, "Options") {}
  kelvo::forms::ControlArray<QRadioButton> AnAus{this};
  kelvo::forms::Control<QRadioButton> other{this};

 protected:
  // Qt makes radio buttons exclusive among those with the same parent. The two array elements are
  // children of the frame and the third button is a child of the window, which makes two separate
  // groups.
  void createControls(QWidget* window) override {
    QGroupBox* frame =
        kelvo::forms::frame(window, "Frame1", "Function Command", 120, 600, 1812, 1932);
    // Index 0 becomes "On" at 240 twips from the top of the frame, index 1 "Off" at 240 + 360 =
    // 600. The object names carry the index, as in AnAus(1).
    for (std::size_t i = 0; i < 2; ++i)
      AnAus.add(kelvo::forms::optionButton(frame, kelvo::forms::arrayName("AnAus", i).c_str(),
                                           i ? "Off" : "On", 120, 240 + 360 * static_cast<int>(i),
                                           1332, 372));
    other = kelvo::forms::optionButton(window, "other", "Other", 0, 0, 500, 372);
  }
};

TEST(OptionButtons, InOneFrameTheyClearEachOther) {
  kelvo::forms::LoadedForms loaded;
  OptionsForm form(loaded);
  form.other->setChecked(true);

  form.AnAus(0)->setChecked(true);
  form.AnAus(1)->setChecked(true);
  EXPECT_FALSE(form.AnAus(0)->isChecked());
  EXPECT_TRUE(form.AnAus(1)->isChecked());
  EXPECT_TRUE(form.other->isChecked());  // another container is another group
  EXPECT_EQ(form.AnAus(1)->objectName().toStdString(), "AnAus(1)");
  EXPECT_EQ(form.window()->findChild<QRadioButton*>("AnAus(0)"), form.AnAus(0).get());
  EXPECT_TRUE(failsWith(kelvo::com::codes::subscriptOutOfRange, [&] { form.AnAus(2); }))
      << "AnAus(2) exists";
}

// The group loads its window when touched and holds the controls of the
// window loaded now; an element taken earlier is not set once its window is gone.
TEST(ControlArrays, FollowTheirWindowsLoads) {
  kelvo::forms::LoadedForms loaded;
  OptionsForm form(loaded);
  // Asking for the size is enough to load the window; no element has to be touched first.
  EXPECT_EQ(form.AnAus.size(), 2u);
  EXPECT_TRUE(form.isLoaded());
  const kelvo::forms::ControlPin<QRadioButton> first = form.AnAus(0);
  form.unload();
  // The size is 2 again and not 4: the reload fills the group afresh instead of adding to the
  // elements of the old window.
  EXPECT_EQ(form.AnAus.size(), 2u);
  EXPECT_NE(form.AnAus(0).get(), nullptr);
  // A new window is loaded by now, yet the pin does not move over to its button. Code that needs
  // the current control must index the group again.
  EXPECT_TRUE(failsWith(kelvo::com::codes::objectNotSet, [&] { first->isChecked(); }))
      << "the control of an unloaded window was reached";
}

TEST(MouseHandlers, EveryButtonPressesAndReleasesButADisabledControlNone) {
  QWidget window;
  QPushButton* exec = kelvo::forms::button(&window, "exec", "Execute", 0, 0, 2000, 492);
  std::string seen;
  kelvo::forms::onMouseDown(exec, [&] { seen += "D"; });
  kelvo::forms::onMouseUp(exec, [&] { seen += "U"; });
  window.show();
  QTest::mouseClick(exec, Qt::LeftButton);
  QTest::mouseClick(exec, Qt::RightButton);
  forms_test::doubleClick(exec, exec->rect().center());
  // The left and right clicks give one DU each and the double click gives two. Qt reports the
  // second press of a double click as an event of its own type, and that has to count as a press
  // too.
  EXPECT_EQ(seen, "DUDUDUDU");
  exec->setEnabled(false);
  QTest::mouseClick(exec, Qt::LeftButton);
  EXPECT_EQ(seen, "DUDUDUDU");
}

TEST(Fonts, MissingFamilyFallsBackToTheSystemFontAtTheSizeAskedFor) {
  const QFont f = kelvo::forms::font("No Such Family Anywhere", 9.6, true);
  EXPECT_EQ(f.family(), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
  EXPECT_DOUBLE_EQ(f.pointSizeF(), 9.6);
  EXPECT_TRUE(f.bold());
}

TEST(Fonts, ClassicFamiliesFallBackToOneOfAboutTheSameWidthsWhereInstalled) {
  const QString family = kelvo::forms::font("MS Sans Serif", 8).family();
  const QStringList standIns = {"MS Sans Serif", "Arial", "Liberation Sans", "Nimbus Sans",
                                "Helvetica"};
  bool anyInstalled = false;
  // Which families exist depends on the machine, so the test first finds out whether one of them
  // is installed and otherwise expects the system font.
  for (const QString& f : standIns) anyInstalled = anyInstalled || QFontDatabase::hasFamily(f);
  if (anyInstalled) {
    EXPECT_TRUE(standIns.contains(family)) << family.toStdString();
  } else {
    EXPECT_EQ(family, QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
  }
  EXPECT_DOUBLE_EQ(kelvo::forms::formFont().pointSizeF(), 8.0);
}

// At 96 dpi a pixel is 15 twips, so 1001 twips are about 66.7 pixels and rounding matters. QRect's
// right() is the last column inside the rectangle, hence the + 1.
TEST(Geometry, AdjacentControlsStayAdjacent) {
  QWidget window;
  QLabel* left = kelvo::forms::label(&window, "Label1", "a", 0, 0, 1001, 252);
  QLabel* right = kelvo::forms::label(&window, "Label2", "b", 1001, 0, 1001, 252);
  EXPECT_EQ(left->geometry().right() + 1, right->geometry().left());
}

TEST(Shape, ColourCanBeSetAndIsPainted) {
  QWidget window;
  auto* shape = new kelvo::forms::Shape(&window, "Shape1");
  kelvo::forms::place(shape, 120, 120, 1440, 720);
  shape->setColor(QColor(255, 0, 0));
  window.show();
  const QImage image = shape->grab().toImage();
  EXPECT_EQ(QColor(image.pixel(image.width() / 2, image.height() / 2)), QColor(255, 0, 0));
  // The colour must also be readable by name through Qt's property system, not only be visible in
  // the painting.
  EXPECT_EQ(shape->property("color").value<QColor>(), QColor(255, 0, 0));
}

}  // namespace
