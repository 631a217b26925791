// A message box is at least as wide as its title needs, however short its
// text: the module's first box "Plugin init" under the module's long title.

#include <gtest/gtest.h>

#include <QMessageBox>

#include "platform/forms/box_width.h"

namespace {

TEST(BoxWidth, AShortTextUnderALongTitleGetsTheTitlesWidth) {
  const QString title = "KelvoTest diagnostic plug-in: device, stream and command tests";
  QMessageBox box(QMessageBox::NoIcon, title, "Plugin init", QMessageBox::Ok);
  const int plain = box.sizeHint().width();
  kelvo::forms::fitTitle(box);
  box.show();
  const int needed = kelvo::forms::boxWidthForTitle(title, box.fontMetrics());
  ASSERT_GT(needed, plain) << "the title is the wider one here";
  EXPECT_GE(box.width(), needed);
  EXPECT_GE(box.minimumSizeHint().width(), needed);
}

}  // namespace
