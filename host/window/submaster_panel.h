#pragma once

// The eight submasters: a fader each (Msg_Submaster_Move), a flash button
// held down for full (Msg_Submaster_Flash), and a level typed in for one
// of them with Set (Msg_Submaster_Set).

#include <QWidget>
#include <array>

#include "host/host.h"

class QPushButton;
class QSlider;
class QSpinBox;

namespace kelvo::host::window {

class SubmasterPanel : public QWidget {
 public:
  static constexpr int count = ChannelOutput::submasterCount;

  explicit SubmasterPanel(Host& host, QWidget* parent = nullptr);

  QSlider& fader(int n) { return *faders_.at(static_cast<std::size_t>(n - 1)); }
  QPushButton& flash(int n) { return *flashes_.at(static_cast<std::size_t>(n - 1)); }
  QSpinBox& setNumber() { return *setNumber_; }
  QSpinBox& setLevel() { return *setLevel_; }
  QPushButton& set() { return *set_; }

 private:
  Host& host_;
  std::array<QSlider*, count> faders_{};
  std::array<QPushButton*, count> flashes_{};
  QSpinBox* setNumber_;
  QSpinBox* setLevel_;
  QPushButton* set_;
};

}  // namespace kelvo::host::window
