/*
 * Builds the monitor window and keeps the filter flags that the decoder reads in step with its
 * check boxes. The flags and the running state live in the object returned by `code()`, not in the
 * window. Start copies the boxes into the flags, and later clicks update single flags while the
 * monitor runs. A second click on start, Close and unloading each end in `stopMonitor`, whereas
 * the send button works whether or not the monitor runs.
 */
#include "monitor/KelvoTestMessages.h"

#include <QColor>

#include "core/kelvo_test_code.h"
#include "monitor/monitor_flags.h"
#include "monitor/monitor_icon.h"
#include "platform/com/late_bound.h"

namespace kelvo {

namespace {

const QColor stoppedColor(255, 0, 0);
const QColor runningColor(0, 255, 0);

}  // namespace

KelvoTestMessages::KelvoTestMessages() : forms::Form(loadedForms(), "KelvoTestMessages") {}

void KelvoTestMessages::createControls(QWidget* window) {
  setCaption("Kelvo-Messages");
  setClientSizeTwips(10440, 5220);
  window->setWindowIcon(monitorIcon());

  beat = forms::checkBox(window, "beat", "beat", 240, 240, 1932, 252);
  item = forms::checkBox(window, "item", "item", 240, 600, 1932, 252);
  channel = forms::checkBox(window, "channel", "channel", 240, 960, 1932, 252);
  dmxin = forms::checkBox(window, "dmxin", "DMX In", 240, 1320, 1932, 252);
  master = forms::checkBox(window, "master", "master", 240, 1680, 1932, 252);
  submaster = forms::checkBox(window, "submaster", "submaster", 240, 2040, 2052, 252);
  command = forms::checkBox(window, "command", "command", 240, 2400, 1932, 252);
  command->setEnabled(false);
  rest = forms::checkBox(window, "rest", "special messages", 240, 2760, 1932, 252);
  sendMessage = forms::button(window, "sendMessage", "send Beat Message", 240, 3600, 2052, 372);

  // Created before `start`, so it lies behind the button as a frame around it.
  Shape1 = new forms::Shape(window, "Shape1");
  forms::place(Shape1.get(), 120, 4560, 2412, 612);
  Shape1->setColor(stoppedColor);
  start = forms::button(window, "start", "start", 240, 4680, 2172, 372);

  clear = forms::button(window, "clear", "Clear", 5400, 4680, 1092, 372);
  exit = forms::button(window, "exit", "Close", 8760, 4680, 1092, 372);
  capture = new forms::CaptureList(window, "capture");
  forms::place(capture.get(), 2520, 120, 7692, 4272);

  // The handlers keep this reference, so the object must outlive the controls. Each one pairs a
  // box with its flag; a new filter needs a line here and one in `startClick`.
  KelvoTestCode& c = code();
  forms::onClick(beat, [this, &c] { filterClick(*beat, c.showBeat); });
  forms::onClick(item, [this, &c] { filterClick(*item, c.showItem); });
  forms::onClick(channel, [this, &c] { filterClick(*channel, c.showChannel); });
  forms::onClick(dmxin, [this, &c] { filterClick(*dmxin, c.showDmxIn); });
  forms::onClick(master, [this, &c] { filterClick(*master, c.showMaster); });
  forms::onClick(submaster, [this, &c] { filterClick(*submaster, c.showSubmaster); });
  forms::onClick(rest, [this, &c] { filterClick(*rest, c.showRest); });
  forms::onClick(start, [this] { startClick(); });
  forms::onClick(clear, [this] { clearClick(); });
  forms::onClick(exit, [this] { exitClick(); });
  forms::onClick(sendMessage, [this] { sendMessageClick(); });
}

void KelvoTestMessages::onUnload() {
  // Shape and caption need no reset here, as `createControls` makes them anew in the stopped
  // state.
  stopMonitor(code());
}

void KelvoTestMessages::startClick() {
  KelvoTestCode& c = code();
  // A COM boolean holds -1 for true, so this is the branch for a running monitor.
  if (c.monitorRunning == -1) {
    Shape1->setColor(stoppedColor);
    start->setText("Start");
    stopMonitor(c);
    return;
  }
  Shape1->setColor(runningColor);
  start->setText("Stop");
  capture->clear();
  c.monitorRunning = true;
  // Clicks made while the monitor was stopped changed only the boxes, so without this copy
  // messages would be filtered by whatever the flags held before.
  c.showBeat = tick(*beat);
  c.showItem = tick(*item);
  c.showChannel = tick(*channel);
  c.showDmxIn = tick(*dmxin);
  c.showMaster = tick(*master);
  c.showSubmaster = tick(*submaster);
  c.showRest = tick(*rest);
}

void KelvoTestMessages::filterClick(const QCheckBox& box, com::Bool16& flag) {
  if (code().monitorRunning != 0) flag = tick(box);
}

void KelvoTestMessages::clearClick() {
  capture->clear();
}

void KelvoTestMessages::exitClick() {
  stopMonitor(code());
  // The hidden window may be shown again with the same controls, which would otherwise still be
  // green and offer "Stop" for a stopped monitor.
  Shape1->setColor(stoppedColor);
  start->setText("Start");
  hide();
}

void KelvoTestMessages::sendMessageClick() {
  const com::Variant& helper = code().pluginHelper;
  com::call(com::get(helper, "MyStream"), "UserInteraction");
  // The call is bound by name, with no declaration to convert the arguments, so their integer
  // widths are spelled out.
  com::call(com::get(helper, "Messages"), "Send", std::int32_t{9}, std::int16_t{2},
            std::int16_t{0});
}

}  // namespace kelvo
