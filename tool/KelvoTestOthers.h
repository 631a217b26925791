#pragma once

#include <QFrame>
#include <QPushButton>

#include "platform/forms/control.h"
#include "platform/forms/form.h"

namespace kelvo {

// The second launcher, which opens the performance test.
//
// Touching a control member while the window is not loaded loads it hidden
// first.
class KelvoTestOthers : public forms::Form {
 public:
  KelvoTestOthers();

  forms::Control<QPushButton> perftest{this};
  forms::Control<QFrame> Line1{this};
  forms::Control<QPushButton> Command1{this};

 protected:
  void createControls(QWidget* window) override;

 private:
  void perftestClick();
  void Command1Click();
};

}  // namespace kelvo
