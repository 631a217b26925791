#pragma once

#include <cstdint>

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "platform/com/bool16.h"
#include "platform/forms/control.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/random.h"
#include "platform/forms/timer.h"

namespace kelvo {

// The performance test: after every pause the timer `stime` ticks, and each
// tick writes a random value (0 to 255) to the next channel of the chosen
// range through the plug-in's stream on the host, optionally made the
// host's active tool first. A finite test writes its range the chosen
// number of times and ends by itself; "no end" runs until it is stopped.
//
// Touching a control member while the window is not loaded loads it hidden
// first. The test state belongs to the window object and outlives an
// unload.
class KelvoTestPerformance : public forms::Form {
 public:
  KelvoTestPerformance();

  forms::Control<QLabel> Label1{this};
  forms::Control<QLabel> Label2{this};
  forms::Control<forms::DropDownList> CStart{this};
  forms::Control<QLabel> Label3{this};
  forms::Control<forms::DropDownList> CChannels{this};
  forms::Control<QLabel> Label4{this};
  forms::Control<forms::DropDownList> CPause{this};
  forms::Control<QLabel> Label5{this};
  forms::Control<forms::DropDownList> CDauer{this};
  forms::Control<QLabel> Label6{this};
  forms::Control<forms::DropDownList> CUser{this};
  forms::Control<QPushButton> BStart{this};
  forms::Control<QPushButton> BStop{this};
  forms::Control<QFrame> Line1{this};
  forms::Control<QPushButton> BClose{this};

  // The tick timer; its interval is always pauseMs.
  forms::MsTimer stime;
  // The values of the writes, seeded afresh by every Start.
  forms::Random rnd;

  // The test state, all 0 when the window object is created.
  std::int32_t startChannel = 0;
  // The last channel of the range, which holds the channels the lists show.
  std::int32_t endChannel = 0;
  std::int32_t pauseMs = 0;
  // -1 for "no end".
  std::int32_t cycleCount = 0;
  // The test ends when a tick finds commandCount at this limit, so a finite
  // test writes commandLimit + 1 values; -1 for "no end".
  std::int32_t commandLimit = 0;
  com::Bool16 testRunning;
  // Counted only in a finite test; stays 0 in "no end".
  std::int32_t commandCount = 0;
  std::int32_t currentChannel = 0;
  // 0 every command, 1 every cycle, 2 only on start, 3 never.
  std::int16_t interactionMode = 0;
  // True from Start until the first tick: "only on start" makes the host
  // call then, whether or not the test counts its commands.
  com::Bool16 firstCommand;

  // The duration list's entry "no end".
  static constexpr int noEndEntry = 19;

 protected:
  void createControls(QWidget* window) override;
  void onLoad() override;
  // Closing through the title bar stops a running test first, so no tick
  // comes for a window that is gone.
  void onUnload() override;
  void onActivate() override;

 private:
  void stopTest();
  void rangeCheck();
  void duration();
  // The limit of a finite test of `cycles` passes over the range.
  std::int32_t limitFor(std::int32_t cycles) const;

  void CStartSelect();
  void CChannelsSelect();
  void CPauseSelect();
  void CDauerSelect();
  void CUserSelect();
  void BStartClick();
  void BStopClick();
  void BCloseClick();
  void stimeTick();
  bool interactionDue() const;
};

}  // namespace kelvo
