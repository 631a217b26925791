#pragma once

// Whether a control shows its caption whole at its font:
//
//   EXPECT_TRUE(captionFits(label, label->text()));

#include <gtest/gtest.h>
#include <QString>
#include <QWidget>

namespace kelvo::testing {

// The width a control's caption has: beside the indicator for a check box or
// an option button, as the style lays it out; the control's width otherwise.
int captionRoom(const QWidget* control);

// Succeeds when `caption` at the control's font is no wider than its
// caption room and no taller than the control; says by how much otherwise.
::testing::AssertionResult captionFits(const QWidget* control, const QString& caption);

}  // namespace kelvo::testing
