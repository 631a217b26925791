/*
 * Puts a filter in front of Qt's message handler; a fatal message passes whatever its text.
 */
#include "host/program/quiet_qt.h"

#include <QString>
#include <QtGlobal>

namespace kelvo::host {

namespace {

QtMessageHandler qtHandler = nullptr;

void dropKnownNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg && isKnownQtNote(message.toStdString())) return;
  if (qtHandler) qtHandler(type, context, message);
}

}  // namespace

bool isKnownQtNote(std::string_view message) {
  return message.starts_with("QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to ") ||
         message == "This plugin does not support raise()" ||
         message == "This plugin does not support propagateSizeHints()";
}

void quietQtNotes() {
  // Call this once: a second call would get dropKnownNotes back as the previous handler, which
  // would then forward to itself without end.
  qtHandler = qInstallMessageHandler(dropKnownNotes);
}

}  // namespace kelvo::host
