// Both windows as designed: captions, sizes, background, every control with
// its kind and caption, the rows of the channel window, captions that fit.

#include <string>
#include <vector>

#include <QCheckBox>
#include <QFontMetrics>

#include "platform/forms/geometry.h"
#include "platform/forms/system_colors.h"
#include "tests/devices/devices_fixture.h"
#include "tests/support/caption_fits.h"

namespace kelvo::testing {
namespace {

// Checks the two device windows as they stand after loading, before a device is shown. twips turns
// design measures into the pixel sizes expected here, expectTidy goes over the controls of either
// window, and the two tests walk tables of controls in their visual order, carrying the last
// position along. Apart from window sizes and row tops, positions are mostly compared with one
// another, so a slightly shifted control passes as long as order and alignment hold.
QSize twips(int width, int height) {
  return QSize(forms::twipsX(width), forms::twipsY(height));
}

// Every control lies inside the client area, and its caption fits in it.
void expectTidy(QWidget* window) {
  // geometry() is relative to the parent, so it can be compared with the window's own rectangle
  // for direct children only; this also leaves out the inner widgets of composite controls such as
  // drop-down lists.
  for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const std::string name = child->objectName().toStdString();
    EXPECT_TRUE(window->rect().contains(child->geometry())) << name << " lies outside";
    if (auto* label = qobject_cast<QLabel*>(child)) {
      EXPECT_TRUE(captionFits(label, label->text())) << name;
    } else if (auto* box = qobject_cast<QCheckBox*>(child); box && !box->text().isEmpty()) {
      EXPECT_TRUE(captionFits(box, box->text())) << name;
    } else if (auto* button = qobject_cast<QPushButton*>(child)) {
      // A button's caption keeps clear of its frame.
      const QFontMetrics metrics(button->font());
      // Strictly less: a button 100 pixels wide allows a caption of up to 91.
      EXPECT_LT(metrics.horizontalAdvance(button->text()), button->width() - 8) << name;
    }
  }
}

TEST_F(BrowserTest, TheBrowserLoadsAsDesigned) {
  QWidget* window = browser.window();
  EXPECT_EQ(window->windowTitle().toStdString(), "Kelvo-Devices");
  EXPECT_EQ(window->size(), twips(6816, 8424));
  EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(browser.backColor(), forms::buttonHighlightColor());
  expectTidy(window);

  for (QLabel* big : {browser.titel.get(), browser.dname.get()}) {
    EXPECT_TRUE(big->font().bold());
    EXPECT_EQ(big->font().pointSizeF(), 12.0);
    EXPECT_TRUE(big->alignment() & Qt::AlignHCenter);
  }
  EXPECT_EQ(browser.titel->width(), window->width());

  // Each label with its box, top to bottom; a box is a text box or a
  // drop-down list.
  struct Pair {
    QLabel* label;
    const char* caption;
    QWidget* box;
  };
  // The order of this table is part of the check: each label must lie below the one before, so a
  // new pair belongs at its visual position. The numbers in the control names do not follow that
  // order; Label17 comes second and Label8 fifth.
  const Pair pairs[] = {
      {browser.Label1.get(), "mHelper.Devices.Count", browser.devcount.get()},
      {browser.Label17.get(), "ViewMode", browser.ViewM.get()},
      {browser.Label2.get(), "Device Liste", browser.devlist.get()},
      {browser.Label3.get(), "ID", browser.myid.get()},
      {browser.Label8.get(), "StartAddress", browser.mystart.get()},
      {browser.Label4.get(), "ChannelCount", browser.mycount.get()},
      {browser.Label5.get(), "InvertedPan", browser.myip.get()},
      {browser.Label6.get(), "InvertedTilt", browser.myit.get()},
      {browser.Label7.get(), "DDF", browser.myddf.get()},
      {browser.Label10.get(), "Color", browser.mycolor.get()},
      {browser.Label11.get(), "Dimmer", browser.mydim.get()},
      {browser.Label12.get(), "Gobo", browser.mygobo.get()},
      {browser.Label13.get(), "Pan", browser.mypan.get()},
      {browser.Label14.get(), "PanFine", browser.mypanfine.get()},
      {browser.Label15.get(), "Tilt", browser.mytilt.get()},
      {browser.Label16.get(), "TiltFine", browser.mytiltfine.get()},
  };
  // Starting from the title makes the first label lie below its top.
  int lastTop = browser.titel->y();
  for (const Pair& p : pairs) {
    SCOPED_TRACE(p.caption);
    EXPECT_EQ(p.label->text().toStdString(), p.caption);
    EXPECT_GT(p.label->y(), lastTop);
    // right() is the last pixel inside the label, x + width - 1, so the box may start on the very
    // next one: a label at 10, 50 wide, ends at 59 and allows a box at 60.
    EXPECT_LT(p.label->geometry().right(), p.box->x());
    EXPECT_EQ(p.box->y(), p.label->y());
    lastTop = p.label->y();
  }
  for (const forms::DropDownList* list :
       {browser.devlist.get(), browser.mycolor.get(), browser.mydim.get(), browser.mygobo.get()}) {
    EXPECT_FALSE(list->isEditable());
  }
  // dname carries this designed caption while no device has been picked; the control named Label3
  // is another one, captioned "ID".
  EXPECT_EQ(browser.dname->text().toStdString(), "Label3");

  // The separator under the list, the heading above the special channels,
  // the buttons at the bottom.
  EXPECT_GT(browser.Line1->y(), browser.devlist->geometry().bottom());
  EXPECT_LT(browser.Line1->y(), browser.dname->y());
  EXPECT_EQ(browser.Label9->text().toStdString(), "SpecialChannels :");
  EXPECT_GT(browser.Label9->y(), browser.myddf->y());
  EXPECT_LT(browser.Label9->y(), browser.mycolor->y());
  EXPECT_EQ(browser.cancel->text().toStdString(), "Exit");
  EXPECT_EQ(browser.Command1->text().toStdString(), "Channel Details");
  EXPECT_LT(browser.cancel->x(), browser.Command1->x());
  EXPECT_GT(browser.cancel->y(), browser.mytiltfine->geometry().bottom());
}

TEST_F(BrowserTest, TheChannelWindowHasTwentyRowsOfSevenColumns) {
  QWidget* window = channels.window();
  EXPECT_EQ(window->windowTitle().toStdString(), "Kelvo-Channels");
  EXPECT_EQ(window->size(), twips(7476, 8436));
  EXPECT_EQ(channels.backColor(), forms::buttonHighlightColor());
  expectTidy(window);

  struct Column {
    QLabel* header;
    const char* caption;
    // Kept as QWidget so that text boxes and check boxes fit the same table; the pointers do not
    // own the controls.
    std::vector<QWidget*> cells;
    const char* name;
  };
  const auto cells = [](const auto& array) {
    std::vector<QWidget*> all;
    for (std::size_t i = 0; i < array.size(); ++i) all.push_back(array(i).get());
    return all;
  };
  const Column columns[] = {
      {channels.Label1.get(), "Channel", cells(channels.mych), "mych"},
      {channels.Label2.get(), "MaxVal", cells(channels.mymax), "mymax"},
      {channels.Label3.get(), "MinVal", cells(channels.mymin), "mymin"},
      {channels.Label4.get(), "NoFade", cells(channels.myfade), "myfade"},
      {channels.Label5.get(), "Name", cells(channels.myname), "myname"},
      {channels.Label6.get(), "Action", cells(channels.myaction), "myaction"},
      {channels.Label7.get(), "Dimmer", cells(channels.myDim), "myDim"},
  };
  // -1 lets the first header start at x = 0.
  int lastRight = -1;
  for (const Column& c : columns) {
    SCOPED_TRACE(c.caption);
    EXPECT_EQ(c.header->text().toStdString(), c.caption);
    EXPECT_GT(c.header->x(), lastRight);  // the columns do not overlap
    lastRight = c.header->geometry().right();
    // Ends the test on a wrong count, since the loop below indexes 20 cells.
    ASSERT_EQ(c.cells.size(), 20u);
    for (std::size_t i = 0; i < 20; ++i) {
      EXPECT_EQ(c.cells[i]->objectName().toStdString(), forms::arrayName(c.name, i));
      // The sum is converted, not a pixel step multiplied, so rounding does not add up over the
      // rows. Row 0 is at 600 twips and row 19 at 600 + 360 * 19 = 7440.
      EXPECT_EQ(c.cells[i]->y(), forms::twipsY(600 + 360 * static_cast<int>(i)));
      EXPECT_GT(c.cells[i]->y(), c.header->geometry().bottom());
    }
  }
  for (std::size_t i = 0; i < KelvoTestChannels::rowCount; ++i) {
    EXPECT_TRUE(channels.mych(i)->text().isEmpty());
    EXPECT_TRUE(channels.myfade(i)->text().isEmpty());
    EXPECT_EQ(channels.myDim(i)->text().toStdString(), "Check1");
  }
  EXPECT_LT(channels.myDim(0)->width(), channels.myname(0)->width());
  EXPECT_EQ(channels.Command1->text().toStdString(), "Close");
  // Index 19 is the last row, so the button lies below the whole table.
  EXPECT_GT(channels.Command1->y(), channels.mych(19)->geometry().bottom());
}

}  // namespace
}  // namespace kelvo::testing
