#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/forms/form.h"

namespace kelvo {

// The project window: the host's current project name and file name, as the
// tool window's Project button read them last. The texts are a snapshot and
// are never read back.
//
// The control members point into the loaded window and are valid only while
// isLoaded() is true.
class KelvoTestProject : public forms::Form {
 public:
  KelvoTestProject();

  QLabel* Label1 = nullptr;
  QLineEdit* projectname = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* filename = nullptr;
  QFrame* Line1 = nullptr;
  QPushButton* Command1 = nullptr;

 protected:
  void createControls(QWidget* window) override;

 private:
  void Command1Click();
};

}  // namespace kelvo
