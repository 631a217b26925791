#pragma once

// A channel 1..1024 in a spin box, shown and typed in the user's units
// (units.h): "2.1" or "513". Either form is taken when typed.

#include <QSpinBox>

namespace kelvo::host::window {

class Units;

class ChannelBox : public QSpinBox {
 public:
  ChannelBox(const Units& units, QWidget* parent = nullptr);

 protected:
  QString textFromValue(int value) const override;
  int valueFromText(const QString& text) const override;
  QValidator::State validate(QString& text, int& pos) const override;

 private:
  const Units& units_;
};

}  // namespace kelvo::host::window
