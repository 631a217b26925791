#include "host/window/level_box.h"

#include <QLineEdit>
#include <QRegularExpression>

#include "host/window/units.h"

namespace kelvo::host::window {

LevelBox::LevelBox(const Units& units, const QString& name, QWidget* parent)
    : QSpinBox(parent), units_(units) {
  setObjectName(name);
  setRange(0, 255);
  setKeyboardTracking(false);
  setAlignment(Qt::AlignCenter);
  setButtonSymbols(QAbstractSpinBox::NoButtons);
  setMinimumWidth(fontMetrics().horizontalAdvance("100%") + 12);
  // Redrawn in the new units; the level stays what it was.
  connect(&units, &Units::changed, this, [this] { lineEdit()->setText(textFromValue(value())); });
}

QString LevelBox::textFromValue(int value) const {
  return units_.levelText(value);
}

int LevelBox::valueFromText(const QString& text) const {
  return units_.parseLevel(text).value_or(value());
}

QValidator::State LevelBox::validate(QString& text, int& /*pos*/) const {
  if (units_.parseLevel(text)) return QValidator::Acceptable;
  // Part of a level on its way: empty, a lone "0x", a number being typed.
  static const QRegularExpression partial("^\\s*(0[xX])?[0-9a-fA-F]*(\\.[0-9]*)?\\s*%?\\s*$");
  return partial.match(text).hasMatch() ? QValidator::Intermediate : QValidator::Invalid;
}

}  // namespace kelvo::host::window
