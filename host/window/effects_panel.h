#pragma once

// The desk's effects: the beat generator (beats per minute, from the sound
// analyser or the beat tool; a single Beat or running at the rate), the
// effect speed of one effect or all, sound-to-light, and the scene list
// with Go.

#include <QTimer>
#include <QWidget>

#include "host/host.h"

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class QSlider;
class QSpinBox;

namespace kelvo::host::window {

class EffectsPanel : public QWidget {
 public:
  explicit EffectsPanel(Host& host, QWidget* parent = nullptr);

  QSpinBox& bpm() { return *bpm_; }
  QComboBox& beatSource() { return *beatSource_; }
  QPushButton& beat() { return *beat_; }
  QSlider& effectSpeed() { return *effectSpeed_; }
  QSpinBox& effect() { return *effect_; }
  QCheckBox& soundToLight() { return *soundToLight_; }
  QListWidget& scenes() { return *scenes_; }
  QPushButton& go() { return *go_; }
  // Shows the host's scene list and the scene Go recalled last.
  void showScenes();

 private:
  void sendBeat();

  Host& host_;
  QSpinBox* bpm_;
  QComboBox* beatSource_;
  QPushButton* beat_;
  QCheckBox* beatRuns_;
  QTimer beats_;
  QSlider* effectSpeed_;
  QSpinBox* effect_;
  QCheckBox* soundToLight_;
  QListWidget* scenes_;
  QPushButton* go_;
};

}  // namespace kelvo::host::window
