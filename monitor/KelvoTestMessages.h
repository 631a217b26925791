#pragma once

#include <cstdint>

#include <QCheckBox>
#include <QPushButton>

#include "platform/com/bool16.h"
#include "platform/forms/capture_list.h"
#include "platform/forms/control.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

namespace kelvo {

// The message monitor window. While the monitor runs, every host message
// reaches analyseMsg, which decodes it into one line of `capture` when the
// filter flag of its kind is set; the flags are copies of the check boxes,
// taken at start and on each click while running.
//
// Touching a control member while the window is not loaded loads it hidden
// first.
class KelvoTestMessages : public forms::Form {
 public:
  KelvoTestMessages();

  // Decodes one host message into a line of the capture list. The three
  // values are the host's, passed on unchanged and never written.
  void analyseMsg(std::int32_t& msg, std::int32_t& arg1, std::int32_t& arg2);

  forms::Control<QCheckBox> beat{this};
  forms::Control<QCheckBox> item{this};
  forms::Control<QCheckBox> channel{this};
  forms::Control<QCheckBox> dmxin{this};
  forms::Control<QCheckBox> master{this};
  forms::Control<QCheckBox> submaster{this};
  forms::Control<QCheckBox> command{this};
  forms::Control<QCheckBox> rest{this};
  forms::Control<QPushButton> sendMessage{this};
  forms::Control<forms::Shape> Shape1{this};
  forms::Control<QPushButton> start{this};
  forms::Control<QPushButton> clear{this};
  forms::Control<QPushButton> exit{this};
  forms::Control<forms::CaptureList> capture{this};

 protected:
  void createControls(QWidget* window) override;
  // Closing through the title bar stops the monitor as Close does, so no
  // message is delivered once the window is gone.
  void onUnload() override;

 private:
  void startClick();
  void filterClick(const QCheckBox& box, com::Bool16& flag);
  void clearClick();
  void exitClick();
  void sendMessageClick();
};

}  // namespace kelvo
