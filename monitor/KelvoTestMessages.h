#pragma once

#include <cstdint>

#include <QCheckBox>
#include <QPushButton>

#include "platform/forms/capture_list.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

namespace kelvo {

// The message monitor window. While the monitor runs, every host message
// reaches analyseMsg, which decodes it into one line of `capture` when the
// filter flag of its kind is set; the flags are copies of the check boxes,
// taken at start and on each click while running.
//
// The control members point into the loaded window and are valid only while
// isLoaded() is true.
class KelvoTestMessages : public forms::Form {
 public:
  KelvoTestMessages();

  // Decodes one host message into a line of the capture list. The three
  // values are the host's, passed on unchanged and never written.
  void analyseMsg(std::int32_t& msg, std::int32_t& arg1, std::int32_t& arg2);

  QCheckBox* beat = nullptr;
  QCheckBox* item = nullptr;
  QCheckBox* channel = nullptr;
  QCheckBox* dmxin = nullptr;
  QCheckBox* master = nullptr;
  QCheckBox* submaster = nullptr;
  QCheckBox* command = nullptr;
  QCheckBox* rest = nullptr;
  QPushButton* sendMessage = nullptr;
  forms::Shape* Shape1 = nullptr;
  QPushButton* start = nullptr;
  QPushButton* clear = nullptr;
  QPushButton* exit = nullptr;
  forms::CaptureList* capture = nullptr;

 protected:
  void createControls(QWidget* window) override;
  // Closing through the title bar stops the monitor as Close does, so no
  // message is delivered once the window is gone.
  void onUnload() override;

 private:
  void startClick();
  void filterClick(const QCheckBox* box, std::int16_t& flag);
  void clearClick();
  void exitClick();
  void sendMessageClick();
};

}  // namespace kelvo
