/*
 * Runs single scenario lines against real widgets and compares the failure's message, the handlers
 * that ran and the state the controls end in. A line goes through the parser, then to the input or
 * check function for its statement, and then the window settles; an empty answer means that
 * nothing failed. Each test gets a new window, but within a test the lines build on each other, so
 * their order matters.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QWidget>

#include "host/scenario_runner/control_reading.h"
#include "host/scenario_runner/expectations.h"
#include "host/scenario_runner/failure.h"
#include "host/scenario_runner/parser.h"
#include "host/scenario_runner/user_input.h"
#include "host/scenario_runner/widget_tree.h"
#include "platform/forms/controls.h"
#include "platform/forms/list_view.h"

namespace kelvo::scenario {
namespace {

// A window with one control of each kind the input statements reach, and
// a record of the handlers the input ran.
class InputTest : public testing::Test {
 protected:
  void SetUp() override {
    window_ = std::make_unique<QWidget>();
    // Lines address the window by this object name, as in `Fixture.tick`; the title is separate
    // and is what `expect Fixture.caption` reads.
    window_->setObjectName("Fixture");
    window_->setWindowTitle("Fixture window");
    list_ = new forms::ListBox(window_.get(), "Liste");
    for (const char* e : {"Dimmer", "Pan", "Tilt"}) list_->addItem(e);
    forms::place(list_, 0, 0, 2000, 1000);
    // The handlers read the control when they run, so an entry in seen_ shows that the new
    // selection is already in place by then.
    forms::onSelect(list_,
                    [this] { seen_.push_back("list " + std::to_string(list_->listIndex())); });
    dropDown_ = new forms::DropDownList(window_.get(), "Art");
    for (const char* e : {"Exec", "Edit"}) dropDown_->addItem(e);
    forms::place(dropDown_, 0, 1100, 2000, 300);
    forms::onSelect(dropDown_, [this] { seen_.push_back("drop " + dropDown_->text()); });
    tick_ = forms::checkBox(window_.get(), "tick", "beat", 0, 1500, 2000, 252);
    forms::textBox(window_.get(), "name", "old", 0, 1800, 2000, 288);
    // Disabled, so that a click on it has to fail.
    forms::button(window_.get(), "go(0)", "Go", 0, 2100, 1000, 372)->setEnabled(false);
    auto* shape = new forms::Shape(window_.get(), "Shape1");
    shape->setColor(QColor(255, 0, 0));

    view_ = new forms::ListView(window_.get(), "LV");
    forms::place(view_, 2200, 0, 5000, 2000);
    view_->addColumn("Modul", 1440);
    // The first column holds the row's caption, so this second one gives the row its single
    // sub-item: `subitem 1` can be edited, `subitem 2` is out of range.
    view_->addColumn("Erster", 1440);
    view_->addRow("Befehl");
    // The answer is -1 for yes and 0 for no. allowEdits_ is read at each query, so a test can
    // switch it between two lines.
    forms::onEditQuery(view_, [this](const std::string&, std::int32_t, std::int16_t& allow) {
      allow = allowEdits_ ? -1 : 0;
    });
    forms::onCaptionEditEnd(view_, [this](const std::string& before, const std::string& after) {
      seen_.push_back("caption " + before + " -> " + after);
    });
    forms::onSubItemEditEnd(view_, [this](const std::string& before, const std::string& after) {
      seen_.push_back("subitem " + before + " -> " + after);
    });
    forms::onItemClick(view_, [this](const com::Ptr<forms::ListItem>& row, std::int32_t column,
                                     std::int32_t button) {
      seen_.push_back("row " + row->text() + " column " + std::to_string(column) + " button " +
                      std::to_string(button));
    });
    window_->resize(600, 300);
    window_->show();
  }

  // Runs one input or expectation line; answers the failure's message, or "".
  std::string run(std::string_view line) {
    auto parsed = parseLine(line);
    // The prefix keeps a line that does not parse apart from one whose input failed.
    if (auto* error = std::get_if<std::string>(&parsed)) return "parse: " + *error;
    // The line must hold a statement, not be blank. The reference points into `parsed`, which
    // therefore has to outlive the visit.
    const Statement& s = *std::get<std::optional<Statement>>(parsed);
    try {
      std::visit(
          [this](const auto& st) {
            using T = std::decay_t<decltype(st)>;
            // The branch is chosen by the statement's type at compile time. A type without a
            // branch does nothing and still answers "", so a test of another statement needs its
            // branch here first.
            if constexpr (std::is_same_v<T, Click>) click(st);
            if constexpr (std::is_same_v<T, Press>) press(st);
            if constexpr (std::is_same_v<T, Pick>) pick(st);
            if constexpr (std::is_same_v<T, Type>) type(st);
            if constexpr (std::is_same_v<T, Close>) close(st);
            if constexpr (std::is_same_v<T, Edit>) edit(st);
            if constexpr (std::is_same_v<T, Expectation>) check(st, state_);
          },
          s);
      // Inside the try, so that a Failure while settling is answered like one from the statement
      // itself. The tests read seen_ and the controls as soon as this returns.
      settle();
      return "";
    } catch (const Failure& f) {
      return f.message();
    }
  }

  // Parent of the controls below, which are deleted with it; their plain pointers own nothing.
  std::unique_ptr<QWidget> window_;
  forms::ListBox* list_ = nullptr;
  forms::DropDownList* dropDown_ = nullptr;
  QCheckBox* tick_ = nullptr;
  forms::ListView* view_ = nullptr;
  bool allowEdits_ = true;
  // One entry for each handler run, in order. It is not cleared between lines, so a test compares
  // the whole history and a handler that ran once too often shows up.
  std::vector<std::string> seen_;
  RunState state_;
};

TEST_F(InputTest, APickRunsTheSelectionHandlerAsTheUsersPickDoes) {
  EXPECT_EQ(run("pick Fixture.Liste 1"), "");
  EXPECT_EQ(run("pick Fixture.Liste \"Tilt\""), "");
  EXPECT_EQ(run("pick Fixture.Liste \"Tilt\""), "");  // the same entry again: no handler
  // Index -1 clears the selection. That is a change, so the handler runs and reads back -1; the
  // five picks thus leave four entries, the repeated "Tilt" adding none.
  EXPECT_EQ(run("pick Fixture.Liste -1"), "");
  EXPECT_EQ(run("pick Fixture.Art \"Edit\""), "");
  EXPECT_EQ(seen_, (std::vector<std::string>{"list 1", "list 2", "list -1", "drop Edit"}));
  EXPECT_EQ(run("expect Fixture.Art.index = 1"), "");
  EXPECT_EQ(run("expect Fixture.Art.text = \"Edit\""), "");
  EXPECT_EQ(run("expect Fixture.Liste.count = 3"), "");
  EXPECT_EQ(run("expect Fixture.Liste[2] = \"Tilt\""), "");

  // Indexes count from 0, so with three entries 3 is the first one out of range.
  EXPECT_EQ(run("pick Fixture.Liste 3"), "expected an entry 3 in Fixture.Liste, got 3 entries");
  EXPECT_EQ(run("pick Fixture.Liste \"Zoom\""),
            "expected an entry \"Zoom\" in Fixture.Liste, got none");
  EXPECT_EQ(run("pick Fixture.tick 0"), "expected Fixture.tick to be a list, got a QCheckBox");
  EXPECT_EQ(run("expect Fixture.Liste[5] = \"x\""),
            "expected an entry 5 in Fixture.Liste, got 3 entries");
}

TEST_F(InputTest, InputNoUserCouldGiveFails) {
  EXPECT_EQ(run("click Fixture.go(0)"), "expected Fixture.go(0) enabled, got a disabled control");
  EXPECT_EQ(run("click Fixture.nothing"),
            "expected a control Fixture.nothing, got none of that name in Fixture");
  EXPECT_EQ(run("click Other.tick"), "expected Other shown, got no loaded window of that name");
  // The tick box itself is enabled, so it is the hidden window that refuses the next click; the
  // box staying unticked shows that nothing got through.
  window_->hide();
  EXPECT_EQ(run("click Fixture.tick"), "expected Fixture shown, got a hidden window");
  EXPECT_FALSE(tick_->isChecked());
}

TEST_F(InputTest, ClicksTypingAndTheTitleBar) {
  EXPECT_EQ(run("click Fixture.tick"), "");
  EXPECT_EQ(run("expect Fixture.tick.checked = True"), "");
  EXPECT_EQ(run("press Fixture.tick right"), "");
  EXPECT_EQ(run("release Fixture.tick right"), "");
  EXPECT_EQ(run("expect Fixture.tick.checked = True"), "");  // only the left button ticks

  // Typing replaces what the box held: "old" is gone afterwards, and typing an empty text leaves
  // the box empty.
  EXPECT_EQ(run("type Fixture.name \"Bühne 1\""), "");
  EXPECT_EQ(run("expect Fixture.name.text = \"Bühne 1\""), "");
  EXPECT_EQ(run("type Fixture.name \"\""), "");
  EXPECT_EQ(run("expect Fixture.name.text = \"\""), "");

  EXPECT_EQ(run("expect Fixture.Shape1.color = \"#ff0000\""), "");
  EXPECT_EQ(run("expect Fixture.tick.color = \"#ff0000\""),
            "expected Fixture.tick to have a color, got a QCheckBox");
  EXPECT_EQ(run("expect Fixture.caption = \"Fixture window\""), "");
  EXPECT_EQ(run("expect Fixture.state = 0"), "");

  // Has to come last, since input to a window that is no longer shown fails. Its properties can
  // still be read, as the next line does.
  EXPECT_EQ(run("close Fixture"), "");
  EXPECT_EQ(run("expect Fixture.visible = False"), "");
}

TEST_F(InputTest, ListViewEditsAndRowClicksRaiseTheNotifications) {
  // Edits name no row and act on the current one, which is row 0 after this click.
  EXPECT_EQ(run("click Fixture.LV row 0"), "");
  EXPECT_EQ(run("edit Fixture.LV caption \"Neu\""), "");
  // The edit has ended with its statement.
  EXPECT_EQ(seen_.back(), "caption Befehl -> Neu");
  // The sub-item was empty before, hence the two spaces in the expected "subitem  -> Zwei".
  EXPECT_EQ(run("edit Fixture.LV subitem 1 \"Zwei\""), "");
  EXPECT_EQ(run("edit Fixture.LV subitem 2 \"x\""),
            "expected a sub-item 2 in Fixture.LV, got 1 sub-items");
  // A refused edit is no failure: the line answers "", but no notification follows and the caption
  // stays "Neu".
  allowEdits_ = false;
  EXPECT_EQ(run("edit Fixture.LV caption \"refused\""), "");
  EXPECT_EQ(seen_, (std::vector<std::string>{"row Befehl column 0 button 1",
                                             "caption Befehl -> Neu", "subitem  -> Zwei"}));
  EXPECT_EQ(run("expect Fixture.LV[0] = \"Neu\""), "");
  EXPECT_EQ(run("expect Fixture.LV.index = 0"), "");
  EXPECT_EQ(run("click Fixture.LV row 1"), "expected a row 1 in Fixture.LV, got 1 rows");
  EXPECT_EQ(run("click Fixture.Liste row 0"),
            "expected Fixture.Liste to be a list view, got a forms::ListBox");
  // Takes the current row away, so the edit that worked above now has nothing to act on and fails.
  view_->setListIndex(-1);
  EXPECT_EQ(run("edit Fixture.LV caption \"Neu\""),
            "expected a current row in Fixture.LV, got none");
}

}  // namespace
}  // namespace kelvo::scenario
