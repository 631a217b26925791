#pragma once

// The eight submasters: a fader each (Msg_Submaster_Move), a flash button
// held down for full (Msg_Submaster_Flash), and a level typed in for one
// of them with Set (Msg_Submaster_Set). Below each fader its level as a
// number, which can be typed. The faders follow the submasters' levels
// however they were set (a command, a scenario, Set): told of each change
// by the output, the panel shows the levels a desk's follow time after the
// first change it has not shown.

#include <QTimer>
#include <QWidget>
#include <array>

#include "host/host.h"
#include "host/window/level_box.h"

class QGridLayout;
class QPushButton;
class QSlider;
class QSpinBox;

namespace kelvo::host::window {

class Units;

class SubmasterPanel : public QWidget {
 public:
  static constexpr int count = ChannelOutput::submasterCount;

  SubmasterPanel(Host& host, const Units& units, QWidget* parent = nullptr);
  ~SubmasterPanel() override;

  QSlider& fader(int n) { return *faders_.at(static_cast<std::size_t>(n - 1)); }
  LevelBox& level(int n) { return *levels_.at(static_cast<std::size_t>(n - 1)); }
  QPushButton& flash(int n) { return *flashes_.at(static_cast<std::size_t>(n - 1)); }
  QSpinBox& setNumber() { return *setNumber_; }
  QSpinBox& setLevel() { return *setLevel_; }
  QPushButton& set() { return *set_; }

  // The faders take the submasters' levels, without touching them; each
  // fader's tooltip names its scene's device and its level.
  void follow();
  // What the output calls on every change.
  void noteChange() {
    if (!follow_.isActive()) follow_.start();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void addSubmaster(int n, QGridLayout* grid);
  QString tipOf(int n) const;

  Host& host_;
  const Units& units_;
  std::array<QSlider*, count> faders_{};
  std::array<LevelBox*, count> levels_{};
  std::array<QPushButton*, count> flashes_{};
  QSpinBox* setNumber_;
  LevelBox* setLevel_;
  QPushButton* set_;
  QTimer follow_{this};
};

}  // namespace kelvo::host::window
