#pragma once

#include <cstddef>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/forms/control.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"

namespace kelvo {

// The channel window: the first twenty channels of the device picked in the
// device browser, one row each. The browser's update_channels fills it; the
// window itself reads nothing from the host.
class KelvoTestChannels : public forms::Form {
 public:
  static constexpr std::size_t rowCount = 20;

  KelvoTestChannels();

  // Empties every row: no texts, both boxes unchecked (loading the window
  // hidden when it is not loaded).
  void clearRows();

  // The header row.
  forms::Control<QLabel> Label1{this};
  forms::Control<QLabel> Label2{this};
  forms::Control<QLabel> Label3{this};
  forms::Control<QLabel> Label4{this};
  forms::Control<QLabel> Label5{this};
  forms::Control<QLabel> Label6{this};
  forms::Control<QLabel> Label7{this};

  // The columns, each indexed by row 0 to 19.
  forms::ControlArray<QLineEdit> mych{this};
  forms::ControlArray<QLineEdit> mymax{this};
  forms::ControlArray<QLineEdit> mymin{this};
  forms::ControlArray<QCheckBox> myfade{this};
  forms::ControlArray<QLineEdit> myname{this};
  forms::ControlArray<QLineEdit> myaction{this};
  forms::ControlArray<QCheckBox> myDim{this};

  forms::Control<QPushButton> Command1{this};

 protected:
  void createControls(QWidget* window) override;

 private:
  void Command1Click();
};

}  // namespace kelvo
