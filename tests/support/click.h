#pragma once

// A user's click on a control, where the toolkit takes it:
//
//   click(w.userInt);   // a check box: on its indicator
//   click(w.start);     // a button: in its middle

#include <QPoint>
#include <QWidget>

namespace kelvo::testing {

// Where a user's click hits the control: for a check box or an option button
// the centre of its indicator as the style lays it out (the toolkit takes a
// click beside the caption for none), for any other control its centre.
QPoint hitPoint(QWidget* control);

// A left click at the control's hit point.
void click(QWidget* control);

}  // namespace kelvo::testing
