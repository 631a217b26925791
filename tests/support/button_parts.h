#pragma once

// The indicator and the caption of a check box or an option button, where
// the style lays them out; what a click and the caption check measure by.

#include <optional>

#include <QRect>
#include <QWidget>

namespace kelvo::testing {

struct ButtonParts {
  QRect indicator;
  QRect caption;
};

// The parts of a check box or an option button; nothing for any other control.
std::optional<ButtonParts> buttonParts(const QWidget* control);

}  // namespace kelvo::testing
