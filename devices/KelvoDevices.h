#pragma once

#include <cstdint>

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/forms/control.h"
#include "platform/forms/drop_down_list.h"
#include "platform/forms/form.h"

namespace kelvo {

// The device browser: the host's devices as its Load found them, and the
// properties and special channels of the device picked in `devlist`. The
// channel window KelvoTestChannels shows the picked device's first twenty
// channels. The list is read once per load; hiding keeps everything, and the
// references in the shared device table stay until the next load.
class KelvoDevices : public forms::Form {
 public:
  KelvoDevices();

  // Refills the channel window from the picked device (selectedDevice,
  // deviceChannelCount and startAddress), loading it hidden if need be.
  void update_channels();

  // The start address of the device picked last; 0 before the first pick.
  // It belongs to the window object and outlives an unload.
  std::int32_t startAddress = 0;

  forms::Control<QLabel> titel{this};
  forms::Control<QLabel> Label1{this};
  forms::Control<QLineEdit> devcount{this};
  forms::Control<QLabel> Label17{this};
  forms::Control<QLineEdit> ViewM{this};
  forms::Control<QLabel> Label2{this};
  forms::Control<forms::DropDownList> devlist{this};
  forms::Control<QFrame> Line1{this};
  forms::Control<QLabel> dname{this};
  forms::Control<QLabel> Label3{this};
  forms::Control<QLineEdit> myid{this};
  forms::Control<QLabel> Label8{this};
  forms::Control<QLineEdit> mystart{this};
  forms::Control<QLabel> Label4{this};
  forms::Control<QLineEdit> mycount{this};
  forms::Control<QLabel> Label5{this};
  forms::Control<QLineEdit> myip{this};
  forms::Control<QLabel> Label6{this};
  forms::Control<QLineEdit> myit{this};
  forms::Control<QLabel> Label7{this};
  forms::Control<QLineEdit> myddf{this};
  forms::Control<QLabel> Label9{this};
  forms::Control<QLabel> Label10{this};
  forms::Control<forms::DropDownList> mycolor{this};
  forms::Control<QLabel> Label11{this};
  forms::Control<forms::DropDownList> mydim{this};
  forms::Control<QLabel> Label12{this};
  forms::Control<forms::DropDownList> mygobo{this};
  forms::Control<QLabel> Label13{this};
  forms::Control<QLineEdit> mypan{this};
  forms::Control<QLabel> Label14{this};
  forms::Control<QLineEdit> mypanfine{this};
  forms::Control<QLabel> Label15{this};
  forms::Control<QLineEdit> mytilt{this};
  forms::Control<QLabel> Label16{this};
  forms::Control<QLineEdit> mytiltfine{this};
  forms::Control<QPushButton> cancel{this};
  forms::Control<QPushButton> Command1{this};

 protected:
  void createControls(QWidget* window) override;
  // Reads the device list and the view mode.
  void onLoad() override;

 private:
  void devlistClick();
  void Command1Click();
  void cancelClick();
};

}  // namespace kelvo
