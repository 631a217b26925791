#pragma once

// The DMX panel: the universes the output goes to with its priority and
// source name, the universe a console comes in on and how the console
// meets the desk (editable; Reconnect links again with them), each side's
// state in words with since when, in colour (connected green; not
// answering, a universe without an output port or no frames amber; olad
// not running red; grey while the first attempt runs or the side is
// unused), the frames per second out and in, the frames received on the
// input universe with the time and priority of the last. The status bar
// tells each change of a side's state. In a build without libola the
// panel says so in the place of the counts, and its controls are off.

#include <QWidget>
#include <optional>

#include "host/dmx/control.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kelvo::host::window {

class DmxPanel : public QWidget {
 public:
  explicit DmxPanel(DmxControl& dmx, QWidget* parent = nullptr);

  QLineEdit& outUniverses() { return *out_; }
  QLineEdit& inUniverse() { return *in_; }
  QLineEdit& outPriority() { return *priority_; }
  QLineEdit& sourceName() { return *name_; }
  QComboBox& merge() { return *merge_; }
  QPushButton& reconnect() { return *reconnect_; }
  QLabel& outState() { return *outState_; }
  QLabel& inState() { return *inState_; }
  QLabel& framesIn() { return *framesIn_; }
  // The state's colours.
  static QColor colourOf(std::optional<DmxLinkState> state);

  // The edited universes, linked; a bad one is refused in a box.
  void relink();
  // The connection's state into the labels, and a note for each change.
  void showState();

 private:
  void showSettings();
  void noteChange(const char* side, std::optional<DmxLinkState>& shown,
                  std::optional<DmxLinkState> now, const std::string& words);

  DmxControl& dmx_;
  QLineEdit* out_;
  QLineEdit* in_;
  QLineEdit* priority_;
  QLineEdit* name_;
  QComboBox* merge_;
  QPushButton* reconnect_;
  QLabel* outState_;
  QLabel* inState_;
  QLabel* framesOut_;
  QLabel* framesIn_;
  // The settings the edits show: linked afresh, they show the new ones.
  DmxSettings settingsShown_;
  std::optional<DmxLinkState> outShown_;
  std::optional<DmxLinkState> inShown_;
};

}  // namespace kelvo::host::window
