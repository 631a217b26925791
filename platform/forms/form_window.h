#pragma once

// Inside the library only: the top-level widget of a loaded form, which
// tells its form of the title bar's close and of becoming active.

#include <QWidget>

namespace kelvo::forms {

class Form;

class FormWindow : public QWidget {
  Q_OBJECT
 public:
  explicit FormWindow(Form& form);
  // The form let go of this window (unloaded, to be destroyed later): its
  // events no longer reach the form.
  void detach() noexcept { form_ = nullptr; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  Form* form_;
};

}  // namespace kelvo::forms
