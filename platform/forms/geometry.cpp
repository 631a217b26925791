/*
 * Scales twips by the primary screen's logical DPI, separately for each axis, and throws while
 * there is no screen.
 */
#include "platform/forms/geometry.h"

#include <cmath>
#include <stdexcept>

#include <QGuiApplication>
#include <QScreen>

namespace kelvo::forms {

namespace {

int toPixels(double twips, double dpi) {
  return static_cast<int>(std::lround(twips * dpi / twipsPerInch));
}

QScreen* screen() {
  QScreen* s = QGuiApplication::primaryScreen();
  if (!s) throw std::logic_error("twips need a screen: create the QApplication first");
  return s;
}

}  // namespace

int twipsX(double twips) {
  return toPixels(twips, screen()->logicalDotsPerInchX());
}

int twipsY(double twips) {
  return toPixels(twips, screen()->logicalDotsPerInchY());
}

void place(QWidget* control, int left, int top, int width, int height) {
  // Edges are converted, not lengths, so that adjacent controls stay adjacent.
  const int x = twipsX(left);
  const int y = twipsY(top);
  // At 96 DPI, left 100 and width 100 give edges 7 and 13, so 6 pixels; converting the width alone
  // gives 7 and would overlap a neighbour at 13.
  control->setGeometry(x, y, twipsX(left + width) - x, twipsY(top + height) - y);
}

}  // namespace kelvo::forms
