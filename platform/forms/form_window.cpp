/*
 * Passes a top-level widget's close and activation events on to its form, which may refuse the
 * close.
 */
#include "platform/forms/form_window.h"

#include <QCloseEvent>
#include <QEvent>

#include "platform/forms/form.h"

namespace kelvo::forms {

FormWindow::FormWindow(Form& form) : QWidget(nullptr, Qt::Window), form_(&form) {}

void FormWindow::closeEvent(QCloseEvent* event) {
  // Once detached there is no form to ask, and the close is accepted.
  if (!form_ || form_->closedByTitleBar()) {
    event->accept();
  } else {
    event->ignore();
  }
}

void FormWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (form_ && event->type() == QEvent::ActivationChange && isActiveWindow()) form_->activated();
}

}  // namespace kelvo::forms
