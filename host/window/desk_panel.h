#pragma once

// The desk: faders for a bank of eight channels (its first channel picked
// with a spin box), the grand master, and the blackout and freeze switches.
// Each control is a host action and raises its message.
//
// The desk follows the host: whatever moves a channel of the desk (a scene's
// Go, a console on the DMX input, a command, a scenario) moves its fader.
// The output tells the desk of each change, which it only notes; it shows
// the output followMs after the first change it has not shown, so a write
// costs no repaint. Below each fader its level as a number, which can
// be typed; below that the channel, and the output's level when another
// source wins it; below that the rig's device and function of the channel
// where the rig names them. Each fader's tooltip says the channel, its
// device and function, the output's level and who sets it. With a fader focused, the keys 0 to 9
// set it to 0 to 90 % (Home and End: dark and full; arrows and page keys step it).

#include <QTimer>
#include <QWidget>
#include <array>

#include "host/host.h"
#include "host/window/level_box.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QSlider;
class QSpinBox;

namespace kelvo::host::window {

class Units;

class DeskPanel : public QWidget {
 public:
  static constexpr int bank = 8;
  static constexpr int followMs = 40;

  DeskPanel(Host& host, const Units& units, QWidget* parent = nullptr);
  ~DeskPanel() override;

  QSpinBox& firstChannel() { return *firstChannel_; }
  QSlider& fader(int i) { return *faders_.at(static_cast<std::size_t>(i)); }
  LevelBox& level(int i) { return *levels_.at(static_cast<std::size_t>(i)); }
  QLabel& caption(int i) { return *captions_.at(static_cast<std::size_t>(i)); }
  QLabel& name(int i) { return *names_.at(static_cast<std::size_t>(i)); }
  QSlider& master() { return *master_; }
  LevelBox& masterLevel() { return *masterLevel_; }
  QCheckBox& blackout() { return *blackout_; }
  QCheckBox& freeze() { return *freeze_; }

  // The controls take the host's levels and switches, without touching them.
  void follow();
  // What the output calls on every change.
  void noteChange() {
    if (!follow_.isActive()) follow_.start();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void addFader(int i, QGridLayout* grid);
  void fitCaptions();
  void showCaptions();
  // The device and function under each fader, named anew when the bank or
  // the rig changed.
  void showNames();

  Host& host_;
  const Units& units_;
  QSpinBox* firstChannel_;
  std::array<QSlider*, bank> faders_{};
  std::array<LevelBox*, bank> levels_{};
  std::array<QLabel*, bank> captions_{};
  std::array<QLabel*, bank> names_{};
  int namedFirst_ = 0;
  std::uint64_t namedRig_ = 0;
  QSlider* master_;
  LevelBox* masterLevel_;
  QCheckBox* blackout_;
  QCheckBox* freeze_;
  QTimer follow_{this};
};

// A fader and the box below it move together: the box's typed level moves
// the fader (whose own handler makes the host action), the fader's moves
// show in the box.
void pairFaderAndBox(QSlider& fader, QSpinBox& box);
// Sets a control to the level without raising its handlers.
void showLevel(QSlider& fader, QSpinBox& box, int level);
// The level keys of a focused fader: 0..9 give 0..90 %; answers false for
// any other key.
bool levelKey(QSlider& fader, int key);

}  // namespace kelvo::host::window
