#pragma once

// The desk: faders for a bank of eight channels (its first channel picked
// with a spin box), the grand master, and the blackout and freeze switches.
// Each control is a host action and raises its message.

#include <QWidget>
#include <array>

#include "host/host.h"

class QCheckBox;
class QLabel;
class QSlider;
class QSpinBox;

namespace kelvo::host::window {

class DeskPanel : public QWidget {
 public:
  static constexpr int bank = 8;

  explicit DeskPanel(Host& host, QWidget* parent = nullptr);

  QSpinBox& firstChannel() { return *firstChannel_; }
  QSlider& fader(int i) { return *faders_.at(static_cast<std::size_t>(i)); }
  QSlider& master() { return *master_; }
  QCheckBox& blackout() { return *blackout_; }
  QCheckBox& freeze() { return *freeze_; }

 private:
  void showBank();

  Host& host_;
  QSpinBox* firstChannel_;
  std::array<QSlider*, bank> faders_{};
  std::array<QLabel*, bank> captions_{};
  QSlider* master_;
  QCheckBox* blackout_;
  QCheckBox* freeze_;
};

}  // namespace kelvo::host::window
