#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/forms/control.h"
#include "platform/forms/form.h"

namespace kelvo {

// The project window: the host's current project name and file name, as the
// tool window's Project button read them last. The texts are a snapshot and
// are never read back.
//
// Touching a control member while the window is not loaded loads it hidden
// first.
class KelvoTestProject : public forms::Form {
 public:
  KelvoTestProject();

  forms::Control<QLabel> Label1{this};
  forms::Control<QLineEdit> projectname{this};
  forms::Control<QLabel> Label2{this};
  forms::Control<QLineEdit> filename{this};
  forms::Control<QFrame> Line1{this};
  forms::Control<QPushButton> Command1{this};

 protected:
  void createControls(QWidget* window) override;

 private:
  void Command1Click();
};

}  // namespace kelvo
