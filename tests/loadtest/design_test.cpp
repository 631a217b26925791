// The window as designed: caption, size, every control at its place with
// its caption, and the entries of the five lists.

#include <string>
#include <vector>

#include <QRect>

#include "platform/forms/geometry.h"
#include "tests/loadtest/performance_fixture.h"
#include "tests/support/caption_fits.h"

namespace kelvo::testing {
namespace {

// Converts the four edges and takes the size as their difference, instead of converting width and
// height by themselves. twips(120, 1320, 3012, 252) thus runs from twipsX(120) to twipsX(3132), so
// two controls that share an edge in twips share it in pixels as well, whatever the conversion
// does with fractions.
QRect twips(int left, int top, int width, int height) {
  const int x = forms::twipsX(left);
  const int y = forms::twipsY(top);
  return QRect(x, y, forms::twipsX(left + width) - x, forms::twipsY(top + height) - y);
}

TEST_F(PerformanceTest, OpensAsDesigned) {
  QWidget* window = w.window();
  EXPECT_EQ(window->windowTitle().toStdString(), "!!! Performance Test !!!");
  // QWidget::size() leaves out the frame the window system draws, so the designed size is that of
  // the area inside it.
  EXPECT_EQ(window->size(), QSize(forms::twipsX(5160), forms::twipsY(5316)));

  struct Designed {
    QWidget* control;
    const char* caption;  // none for the lists
    QRect place;
    bool enabled;
  };
  const Designed controls[] = {
      {w.Label1.get(),
       "Attention: With this PerformanceTest it is possible to produce heavy load on Lumivar, so "
       "that the program can hang up !!!",
       twips(120, 240, 4932, 852), true},
      {w.Label2.get(), "start address : ", twips(120, 1320, 3012, 252), true},
      {w.CStart.get(), nullptr, twips(3360, 1320, 1572, 288), true},
      {w.Label3.get(), "number of channels : ", twips(120, 1800, 3012, 252), true},
      {w.CChannels.get(), nullptr, twips(3360, 1800, 1572, 288), true},
      {w.Label4.get(), "pause in ms between commands : ", twips(120, 2280, 3012, 252), true},
      {w.CPause.get(), nullptr, twips(3360, 2280, 1572, 288), true},
      {w.Label5.get(), "test duration in cycles : ", twips(240, 2760, 2892, 252), true},
      {w.CDauer.get(), nullptr, twips(3360, 2760, 1572, 288), true},
      {w.Label6.get(), "\"user interaction\" - mode : ", twips(960, 3240, 2172, 252), true},
      {w.CUser.get(), nullptr, twips(3360, 3240, 1572, 288), true},
      {w.BStart.get(), "Start", twips(120, 3720, 2172, 372), true},
      {w.BStop.get(), "Stop", twips(2760, 3720, 2172, 372), false},
      {w.BClose.get(), "Close", twips(120, 4560, 4812, 492), true},
  };
  // Place and enabled state are checked for all controls, the caption just for those that have
  // one. Stop is the one control expected to be disabled, since no test runs yet.
  for (const Designed& c : controls) {
    SCOPED_TRACE(c.control->objectName().toStdString());
    EXPECT_EQ(c.control->geometry(), c.place);
    EXPECT_EQ(c.control->isEnabled(), c.enabled);
    if (!c.caption) continue;
    // Labels and buttons have no common base class with a text() method, so the caption is read as
    // a Qt property. A control without that property would give an empty string and fail the
    // comparison.
    const QString shown = c.control->property("text").toString();
    EXPECT_EQ(shown.toStdString(), c.caption);
  }
  // The one-line captions show whole, trailing blank included.
  for (QLabel* label :
       {w.Label2.get(), w.Label3.get(), w.Label4.get(), w.Label5.get(), w.Label6.get()}) {
    SCOPED_TRACE(label->objectName().toStdString());
    EXPECT_TRUE(label->alignment() & Qt::AlignRight);
    EXPECT_TRUE(captionFits(label, label->text()));
  }
  EXPECT_TRUE(w.Label1->font().bold());
  // This compares doubles exactly: a size rounded to whole points fails.
  EXPECT_EQ(w.Label1->font().pointSizeF(), 9.6);
  EXPECT_NE(w.Label1->frameShape(), QFrame::NoFrame);
  EXPECT_EQ(w.Line1->geometry().left(), forms::twipsX(120));
  // QRect::right() is left + width - 1, the last column inside the rectangle. Adding 1 gives the
  // edge itself, which is what twipsX(4920) stands for.
  EXPECT_EQ(w.Line1->geometry().right() + 1, forms::twipsX(4920));
}

std::vector<std::string> entries(const forms::DropDownList& list) {
  std::vector<std::string> all;
  all.reserve(static_cast<std::size_t>(list.count()));
  for (int i = 0; i < list.count(); ++i) all.push_back(list.itemText(i));
  return all;
}

// Both ends are included: numbers(10, 100, 10) gives the ten entries "10" to "100". The step must
// be positive, or the loop does not end.
std::vector<std::string> numbers(int first, int last, int step = 1) {
  std::vector<std::string> all;
  for (int n = first; n <= last; n += step) all.push_back(std::to_string(n));
  return all;
}

TEST_F(PerformanceTest, ListsHoldTheirEntriesPickOnlyAndSetTheLastChannel) {
  EXPECT_EQ(code().maxChannel, 1024);
  EXPECT_EQ(entries(*w.CStart), numbers(1, 1024));
  EXPECT_EQ(entries(*w.CChannels), numbers(1, 1024));
  // This list starts at 0, so an entry's index is its pause in milliseconds. In the two lists
  // above, index 0 is "1" and an index is one less than its number.
  EXPECT_EQ(entries(*w.CPause), numbers(0, 500));
  // Nine single numbers, ten tens and "no end" make 20 entries. The steps change at index 9, which
  // is "10", so index 12 is "40"; tests that pick a duration by index depend on this order.
  std::vector<std::string> duration = numbers(1, 9);
  for (const std::string& tens : numbers(10, 100, 10)) duration.push_back(tens);
  duration.push_back("no end");
  EXPECT_EQ(entries(*w.CDauer), duration);
  EXPECT_EQ(entries(*w.CUser),
            (std::vector<std::string>{"every command", "every cycle", "only on start", "never"}));
  for (forms::DropDownList* list :
       {w.CStart.get(), w.CChannels.get(), w.CPause.get(), w.CDauer.get(), w.CUser.get()})
    EXPECT_FALSE(list->isEditable()) << list->objectName().toStdString();
}

}  // namespace
}  // namespace kelvo::testing
