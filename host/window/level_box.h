#pragma once

// A level 0..255 as a number the user reads and types, in the units the
// user picked (units.h): below every fader of the desk and the submasters.
// A typed level counts when Enter is pressed or the box loses focus, not
// digit by digit.

#include <QSpinBox>

namespace kelvo::host::window {

class Units;

class LevelBox : public QSpinBox {
 public:
  LevelBox(const Units& units, const QString& name, QWidget* parent = nullptr);

 protected:
  QString textFromValue(int value) const override;
  int valueFromText(const QString& text) const override;
  QValidator::State validate(QString& text, int& pos) const override;

 private:
  const Units& units_;
};

}  // namespace kelvo::host::window
