// The list view: set up and filled through its dispatch face, and the four
// notifications with their values.

#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/com/error.h"
#include "platform/com/late_bound.h"
#include "platform/forms/controls.h"
#include "platform/forms/list_view.h"
#include "platform/forms/message_box.h"
#include "tests/forms/input.h"
#include "tests/support/expect_error.h"

namespace {

using kelvo::testing::failsWith;

using kelvo::com::Variant;

// The command window's list view: two columns, one row, settings as it sets them.
class ListViewTest : public ::testing::Test {
 protected:
  // Fills the list half through the dispatch face and half through the C++ methods, so the tests
  // can check that both work on the same columns and rows. Columns come before the row, because
  // the sub-item is written to column 1.
  ListViewTest() {
    kelvo::forms::place(lv, 120, 120, 7932, 1500);
    lv->setView(3);
    lv->setFullRowSelect(true);
    // -1 means no current row. The list is still empty here; adding the first row below moves the
    // index to 0.
    lv->setListIndex(-1);
    lv->setRowFont(kelvo::forms::font("Verdana", 8.4));
    lv->setTitleFont(kelvo::forms::font("Verdana", 8.4));
    lv->setTitleHeight(255);
    lv->setPlaySounds(false);
    // The two left-out arguments are optional; the third and fourth become the header's Text and
    // Width.
    kelvo::com::call(kelvo::com::get(face, "ColumnHeaders"), "Add", Variant::missing(),
                     Variant::missing(), "Buttonname", 1844.787);
    lv->addColumn("Module", 1440);
    row = kelvo::com::call(kelvo::com::get(face, "ListItems"), "Add", Variant::missing(),
                           Variant::missing(), "Befehl");
    putSubItem(row, 1, "Submaster");
    // The window must be shown before a test clicks: doubleClick() needs the top-level window's
    // native handle, and cell() needs rows that are laid out.
    window.show();
    QApplication::processEvents();
  }

  // Writes a property that takes an index: the index comes first in the argument list and the new
  // value last, and the call kind makes it a write rather than a read.
  static void putSubItem(const Variant& r, std::int32_t i, const char* text) {
    std::vector<Variant> args{Variant(i), Variant(text)};
    kelvo::com::invokeByName(r, "SubItems", kelvo::com::CallKind::PropertyPut, args);
  }

  // The centre of a cell in the first row, in viewport coordinates. Mouse events therefore go to
  // lv->viewport(), not to lv itself.
  QPoint cell(int column) const { return lv->visualRect(lv->model()->index(0, column)).center(); }
  // The open in-place editor, which Qt makes a child of the viewport, or null when no edit is
  // running.
  QLineEdit* editor() const { return lv->viewport()->findChild<QLineEdit*>(); }
  // Ends the running edit with the given key; a null text leaves the editor's content as it is. A
  // failed ASSERT here returns from this helper alone, and the calling test goes on.
  void finishEdit(int key, const char* text = nullptr) {
    QLineEdit* e = editor();
    ASSERT_NE(e, nullptr);
    if (text) e->setText(text);
    QTest::keyClick(e, static_cast<Qt::Key>(key));
    // Work that the key press left in the event queue has to run before the caller looks at the
    // recorded ends.
    QApplication::processEvents();
  }
  // Records the ends of edits: "A old>new" for the caption, "B old>new" for a sub-item.
  void recordEditEnds() {
    kelvo::forms::onCaptionEditEnd(lv, [this](const std::string& o, const std::string& n) {
      editEnds.push_back("A " + o + ">" + n);
    });
    // Both handlers write to one list, so a notification of the wrong kind shows up in the
    // comparison as well as a missing one.
    kelvo::forms::onSubItemEditEnd(lv, [this](const std::string& o, const std::string& n) {
      editEnds.push_back("B " + o + ">" + n);
    });
  }
  // Answers the flag query with `answer` and records what it was asked.
  void answerQueries(std::int16_t answer) {
    kelvo::forms::onEditQuery(
        lv, [this, answer](const std::string& text, std::int32_t column, std::int16_t& allow) {
          // The flag is recorded before it is overwritten, so the entry shows its preset value:
          // "Befehl@0/0" is the caption, column 0, preset to 0 (no).
          queries.push_back(text + "@" + std::to_string(column) + "/" + std::to_string(allow));
          allow = answer;
        });
  }

  // Members are built in this order and destroyed in reverse, so the recorder outlasts the window,
  // and `face` can be made from a list view that already exists.
  kelvo::forms::BoxRecorder boxes;
  QWidget window;
  kelvo::forms::ListView* lv = new kelvo::forms::ListView(&window, "LV");
  Variant face = Variant(lv->object());
  Variant row;
  std::vector<std::string> queries;
  std::vector<std::string> editEnds;
};

TEST_F(ListViewTest, DispatchFaceSetsUpColumnsAndFillsRows) {
  const Variant headers = kelvo::com::get(face, "ColumnHeaders");
  EXPECT_EQ(kelvo::com::get(headers, "Count").toI4(), 2);
  // The face counts headers from 1, the widget from 0: "Module" is the second header and text(1)
  // below.
  const Variant first = kelvo::com::get(headers, "Item", std::int32_t{1});
  EXPECT_EQ(kelvo::com::get(first, "Text").toText(), "Buttonname");
  EXPECT_DOUBLE_EQ(kelvo::com::get(first, "Width").toR8(), 1844.787);
  EXPECT_EQ(lv->headerItem()->text(1).toStdString(), "Module");

  // The row added first is the current row, so a window can read it back.
  const Variant selected = kelvo::com::get(face, "SelectedItem");
  // Compared by identity, since pointers to one COM object can differ from interface to interface.
  EXPECT_EQ(kelvo::com::identity(selected.toObject()), kelvo::com::identity(row.toObject()));
  // listindex counts from 0 and Index from 1, so this one row reads as 0 here and as 1 below.
  EXPECT_EQ(kelvo::com::get(face, "listindex").toI4(), 0);
  EXPECT_EQ(kelvo::com::get(selected, "SubItems", std::int32_t{1}).toText(), "Submaster");
  EXPECT_EQ(kelvo::com::get(selected, "Index").toI4(), 1);

  kelvo::com::put(row, "Text", "Flash Submaster");
  EXPECT_EQ(lv->topLevelItem(0)->text(0).toStdString(), "Flash Submaster");
  EXPECT_EQ(lv->topLevelItem(0)->text(1).toStdString(), "Submaster");

  const Variant subItems = kelvo::com::get(row, "ListSubItems");
  EXPECT_EQ(kelvo::com::get(subItems, "Count").toI4(), 1);
  kelvo::com::put(kelvo::com::get(subItems, "Item", std::int32_t{1}), "Text", "Scenes");
  EXPECT_EQ(lv->topLevelItem(0)->text(1).toStdString(), "Scenes");

  // Setting a null object clears the selection: listindex goes from 0 to -1.
  kelvo::com::putRef(face, "SelectedItem", Variant(kelvo::com::Ptr<kelvo::forms::IListItem>()));
  EXPECT_EQ(kelvo::com::get(face, "listindex").toI4(), -1);
  EXPECT_EQ(kelvo::com::get(face, "SelectedItem").toObject(), nullptr);
}

TEST_F(ListViewTest, RowsAreFoundByPositionOrKeyAndKeysAreUnique) {
  const Variant items = kelvo::com::get(face, "ListItems");
  // Inserted at position 1, the new row pushes "Befehl" to position 2.
  kelvo::com::call(items, "Add", std::int32_t{1}, "k2", "Zweiter");
  EXPECT_EQ(kelvo::com::get(kelvo::com::get(items, "Item", "k2"), "Index").toI4(), 1);
  EXPECT_EQ(kelvo::com::get(kelvo::com::get(items, "Item", std::int32_t{2}), "Text").toText(),
            "Befehl");
  EXPECT_TRUE(failsWith(kelvo::com::codes::invalidCall, [&] {
    kelvo::com::call(items, "Add", Variant::missing(), "k2", "again");
  })) << "a second row with key k2";
  // With two rows, 3 is one past the end, 0 lies before the first, and no row has the key "none".
  for (const Variant& bad : {Variant(std::int32_t{3}), Variant(std::int32_t{0}), Variant("none")}) {
    EXPECT_TRUE(failsWith(kelvo::com::codes::subscriptOutOfRange,
                          [&] { kelvo::com::get(items, "Item", bad); }))
        << "Item(" << bad.toText() << ") exists";
  }
}

TEST_F(ListViewTest, FaceFailsOnceTheWidgetIsGoneWhileRowsKeepTheirTexts) {
  // Deleting a child also takes it out of its Qt parent, so the window does not delete it again.
  // From here on `lv` dangles; use `face` and `row`.
  delete lv;
  EXPECT_TRUE(failsWith(kelvo::com::codes::objectNotSet, [&] {
    kelvo::com::get(face, "ListItems");
  })) << "the face answered without its list view";
  EXPECT_EQ(kelvo::com::get(row, "Text").toText(), "Befehl");
  // Positions start at 1, so 0 marks a row that is in no list.
  EXPECT_EQ(kelvo::com::get(row, "Index").toI4(), 0);
}

TEST_F(ListViewTest, FlagQueryAnsweredNoStartsNoEdit) {
  answerQueries(0);
  forms_test::doubleClick(lv->viewport(), cell(0));
  EXPECT_EQ(queries, (std::vector<std::string>{"Befehl@0/0"}));
  EXPECT_EQ(editor(), nullptr);

  kelvo::forms::onEditQuery(lv, nullptr);  // nobody answers: no edit either
  forms_test::doubleClick(lv->viewport(), cell(0));
  EXPECT_EQ(editor(), nullptr);
}

TEST_F(ListViewTest, CaptionEditEndRaisesTextNotificationAWithOldAndNewText) {
  recordEditEnds();
  // -1 is True in a COM boolean, which has all its bits set.
  answerQueries(-1);

  forms_test::doubleClick(lv->viewport(), cell(0));
  EXPECT_EQ(queries, (std::vector<std::string>{"Befehl@0/0"}));
  finishEdit(Qt::Key_Return, "Neu");
  EXPECT_EQ(editEnds, (std::vector<std::string>{"A Befehl>Neu"}));
  EXPECT_EQ(kelvo::com::get(row, "Text").toText(), "Neu");

  // Cancelled: the second text is empty and the caption stays.
  forms_test::doubleClick(lv->viewport(), cell(0));
  // The text is changed before Escape to show that the typed words are dropped.
  finishEdit(Qt::Key_Escape, "discarded");
  EXPECT_EQ(editEnds, (std::vector<std::string>{"A Befehl>Neu", "A Neu>"}));
  EXPECT_EQ(kelvo::com::get(row, "Text").toText(), "Neu");
}

// The column decides the notification: column 0 ends in A, column 1 in B.
TEST_F(ListViewTest, SubItemEditEndRaisesTextNotificationB) {
  recordEditEnds();
  answerQueries(-1);

  forms_test::doubleClick(lv->viewport(), cell(1));
  EXPECT_EQ(queries, (std::vector<std::string>{"Submaster@1/0"}));
  finishEdit(Qt::Key_Return, "Effects");
  EXPECT_EQ(editEnds, (std::vector<std::string>{"B Submaster>Effects"}));
  EXPECT_EQ(kelvo::com::get(row, "SubItems", std::int32_t{1}).toText(), "Effects");
}

TEST_F(ListViewTest, StartEditByCodeAsksTheFlagQueryToo) {
  answerQueries(0);
  // row() counts from 1, while startEdit() takes its column from 0.
  const auto r = lv->row(1);
  EXPECT_FALSE(lv->startEdit(r, 0));
  answerQueries(-1);
  EXPECT_TRUE(lv->startEdit(r, 1));
  EXPECT_NE(editor(), nullptr);
}

TEST_F(ListViewTest, RowClickRaisesTheItemNotificationWithRowColumnAndButton) {
  lv->addRow("Zweiter");
  // Makes the other row current, so that a listIndex of 0 in the handler can come from the click
  // alone.
  lv->setListIndex(1);
  struct Click {
    std::string row;
    std::int32_t column;
    std::int32_t button;
    std::int32_t listIndex;
  };
  std::vector<Click> clicks;
  kelvo::forms::onItemClick(lv, [&](const kelvo::com::Ptr<kelvo::forms::ListItem>& r,
                                    std::int32_t column, std::int32_t button) {
    // listIndex is read inside the handler, because the test is about its value at the moment of
    // the notification.
    clicks.push_back({r->text(), column, button, lv->listIndex()});
  });
  QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, cell(1));
  QTest::mouseClick(lv->viewport(), Qt::RightButton, {}, cell(0));
  ASSERT_EQ(clicks.size(), 2u);
  EXPECT_EQ(clicks[0].row, "Befehl");
  EXPECT_EQ(clicks[0].column, 1);
  EXPECT_EQ(clicks[0].button, 1);
  EXPECT_EQ(clicks[0].listIndex, 0);  // the clicked row is current by then
  EXPECT_EQ(clicks[1].column, 0);
  EXPECT_EQ(clicks[1].button, 2);

  // A click beside the rows is no item click.
  QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, QPoint(5, lv->viewport()->height() - 2));
  EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(ListViewTest, FailingNotificationIsShownInABox) {
  kelvo::forms::onItemClick(
      lv, [](const kelvo::com::Ptr<kelvo::forms::ListItem>&, std::int32_t, std::int32_t) {
        throw kelvo::com::Error(kelvo::com::codes::hostError, "ListViewItemEvent failed");
      });
  QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, cell(0));
  // The error's description becomes the box's text; the title is the one main() sets for the whole
  // test program.
  EXPECT_EQ(boxes.boxes(),
            (std::vector<kelvo::forms::Box>{{"KelvoTest", "ListViewItemEvent failed"}}));
}

TEST_F(ListViewTest, SettingsRefuseValuesTheListViewDoesNotHave) {
  EXPECT_THROW(lv->setView(4), kelvo::com::Error);
  EXPECT_EQ(lv->view(), 3);
  // With one row the highest index is 0. A refused value leaves the earlier setting in place, here
  // the row made current when it was added.
  EXPECT_THROW(lv->setListIndex(1), kelvo::com::Error);
  EXPECT_EQ(lv->listIndex(), 0);
  // These two were set through the C++ methods in the fixture and are read back through the face.
  EXPECT_FALSE(kelvo::com::get(face, "playsounds").toBool());
  EXPECT_DOUBLE_EQ(kelvo::com::get(face, "titleheight").toR8(), 255);
}

}  // namespace
