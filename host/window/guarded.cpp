/*
 * Joins the windowing layer's guard to the status bar: the lambda gets the failure's description
 * and hands it to showFailure.
 */
#include "host/window/guarded.h"

#include <QString>

#include "host/text/box_title.h"
#include "host/window/status_note.h"
#include "platform/forms/guard.h"

namespace kelvo::host::window {

bool guarded(const std::function<void()>& handler) {
  return forms::guard(handler, boxTitle, [](const std::string& description) {
    showFailure(QString::fromStdString(description));
  });
}

}  // namespace kelvo::host::window
