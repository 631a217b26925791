#include "host/window/level_box.h"

#include <algorithm>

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
  // As wide as the widest level in every unit, so no unit's level is cut.
  int widest = 0;
  Units each;
  for (const Units::Level level : {Units::Level::Dmx, Units::Level::Percent, Units::Level::Hex}) {
    each.setLevel(level);
    for (int v = 0; v <= 255; ++v) {
      widest = std::max(widest, fontMetrics().horizontalAdvance(each.levelText(v)));
    }
  }
  setMinimumWidth(widest + 12);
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
