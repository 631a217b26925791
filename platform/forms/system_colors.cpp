/*
 * Reads the application palette on each call, so palette changes show up.
 */
#include "platform/forms/system_colors.h"

#include <QApplication>
#include <QPalette>

namespace kelvo::forms {

QColor buttonHighlightColor() {
  return QApplication::palette().color(QPalette::Light);
}

}  // namespace kelvo::forms
