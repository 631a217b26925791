#pragma once

#include <QFrame>
#include <QPushButton>

#include "platform/forms/form.h"

namespace kelvo {

// The second launcher, which opens the performance test.
//
// The control members point into the loaded window and are valid only while
// isLoaded() is true.
class KelvoTestOthers : public forms::Form {
 public:
  KelvoTestOthers();

  QPushButton* perftest = nullptr;
  QFrame* Line1 = nullptr;
  QPushButton* Command1 = nullptr;

 protected:
  void createControls(QWidget* window) override;

 private:
  void perftestClick();
  void Command1Click();
};

}  // namespace kelvo
