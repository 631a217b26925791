/*
 * Fills the whole widget with one colour on each paint event, as the opaque-paint attribute
 * demands: Qt then erases nothing beforehand.
 */
#include "platform/forms/shape.h"

#include <QPainter>

namespace kelvo::forms {

Shape::Shape(QWidget* parent, const char* name) : QWidget(parent) {
  setObjectName(QString::fromUtf8(name));
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void Shape::setColor(const QColor& color) {
  if (color == color_) return;
  color_ = color;
  update();
}

void Shape::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), color_);
}

}  // namespace kelvo::forms
