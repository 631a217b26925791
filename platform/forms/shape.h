#pragma once

#include <QColor>
#include <QWidget>

#include "platform/com/export.h"

namespace kelvo::forms {

// A filled, opaque rectangle whose colour can be set. Place it with place().
class KELVO_FORMS_API Shape : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QColor color READ color WRITE setColor)
 public:
  Shape(QWidget* parent, const char* name);
  QColor color() const { return color_; }
  void setColor(const QColor& color);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor color_{Qt::black};
};

}  // namespace kelvo::forms
