#pragma once

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "platform/forms/control.h"
#include "platform/forms/drop_down_list.h"
#include "platform/forms/form.h"

namespace kelvo {

// The mixer channel tester: reads, sets and resets single channels of the
// plug-in's own stream on the host and shows them beside the host's value.
// Every action is a call by name on the helper or on its MyStream, asked for
// afresh for each call; the window keeps nothing but its controls, and what
// it shows is as of the last click.
//
// Touching a control member while the window is not loaded loads it hidden
// first.
class KelvoTestMixer : public forms::Form {
 public:
  KelvoTestMixer();

  // INFO: a channel of the stream beside the host's value of it.
  forms::Control<QLabel> Label3{this};
  forms::Control<QLabel> Label5{this};
  forms::Control<forms::DropDownList> Channel1{this};
  forms::Control<QLabel> Label6{this};
  forms::Control<QLabel> value{this};
  forms::Control<QLabel> Label14{this};
  forms::Control<QLabel> value2{this};
  forms::Control<QPushButton> getValue{this};
  forms::Control<QFrame> Line1{this};

  // ACTION: set or reset a channel of the stream.
  forms::Control<QLabel> Label4{this};
  forms::Control<QLabel> Label1{this};
  forms::Control<forms::DropDownList> channel2{this};
  forms::Control<QCheckBox> userInt{this};
  forms::Control<QLabel> Label2{this};
  forms::Control<forms::DropDownList> myvalue{this};
  forms::Control<QPushButton> SetValue{this};
  forms::Control<QPushButton> resetValue{this};
  forms::Control<QFrame> Line2{this};

  // COMMON: the stream's own properties.
  forms::Control<QLabel> Label8{this};
  forms::Control<QLabel> Label13{this};
  forms::Control<QLabel> usedCh{this};
  forms::Control<QLabel> Label10{this};
  forms::Control<QLabel> Id{this};
  forms::Control<QLabel> Label9{this};
  forms::Control<QLabel> guid{this};
  forms::Control<QLabel> Label11{this};
  forms::Control<QLabel> lastCh{this};
  forms::Control<QLabel> Label12{this};
  forms::Control<QLabel> lastVal{this};
  forms::Control<QLabel> Label7{this};
  forms::Control<QLabel> myName{this};
  forms::Control<QFrame> Line3{this};

  forms::Control<QPushButton> myclose{this};

 protected:
  void createControls(QWidget* window) override;

 private:
  void getValueClick();
  void resetValueClick();
  void SetValueClick();
  void myCloseClick();

  // Claims user interaction when `userInt` is ticked.
  void claimUserInteraction();
  // Shows the stream's six properties in the COMMON band.
  void refreshCommon();
};

}  // namespace kelvo
