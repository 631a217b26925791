/*
 * Hands a spin box's conversion between number and text to the units, so that the stored value
 * stays a plain channel number while its text follows the user's choice.
 */
#include "host/window/channel_box.h"

#include <QLineEdit>
#include <QRegularExpression>

#include "host/window/units.h"

namespace kelvo::host::window {

ChannelBox::ChannelBox(const Units& units, QWidget* parent) : QSpinBox(parent), units_(units) {
  // While a channel is being typed no valueChanged is raised; it comes when the entry is finished.
  setKeyboardTracking(false);
  // Redrawn in the new units; the channel stays what it was.
  connect(&units, &Units::changed, this, [this] { lineEdit()->setText(textFromValue(value())); });
}

QString ChannelBox::textFromValue(int value) const {
  return units_.channelText(value);
}

int ChannelBox::valueFromText(const QString& text) const {
  // Text that parses as no channel leaves the present value.
  return units_.parseChannel(text).value_or(value());
}

QValidator::State ChannelBox::validate(QString& text, int& /*pos*/) const {
  const std::optional<int> channel = units_.parseChannel(text);
  if (channel && *channel >= minimum() && *channel <= maximum()) return QValidator::Acceptable;
  // Lets typing go on through an empty box, "2." or a number out of range.
  static const QRegularExpression partial("^\\s*[0-9]*(\\.[0-9]*)?\\s*$");
  return partial.match(text).hasMatch() ? QValidator::Intermediate : QValidator::Invalid;
}

}  // namespace kelvo::host::window
