/*
 * Turns the panel's controls into calls on the host, run through guarded(). Beats come from one
 * place, sendBeat(), reached by the Beat button and by the beats_ timer, which the Run box starts
 * and stops. The speed slider and the effect number share one handler, as the host takes both
 * values together. The scene list is a copy of the host's, refreshed by showScenes() after Go and
 * whenever the owner asks.
 */
#include "host/window/effects_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

#include "core/host_api/message_codes.h"
#include "host/window/guarded.h"

namespace kelvo::host::window {

EffectsPanel::EffectsPanel(Host& host, QWidget* parent)
    : QWidget(parent),
      host_(host),
      bpm_(new QSpinBox(this)),
      beatSource_(new QComboBox(this)),
      beat_(new QPushButton("Beat", this)),
      beatRuns_(new QCheckBox("Run", this)),
      effectSpeed_(new QSlider(Qt::Horizontal, this)),
      effect_(new QSpinBox(this)),
      soundToLight_(new QCheckBox("Sound to light", this)),
      scenes_(new QListWidget(this)),
      go_(new QPushButton("Go", this)) {
  setObjectName("effects");
  bpm_->setObjectName("bpm");
  // The lower bound of 1 also keeps the divisions by the rate below from dividing by zero.
  bpm_->setRange(1, 999);
  bpm_->setValue(120);
  bpm_->setSuffix(" BPM");
  beatSource_->setObjectName("beatSource");
  beatSource_->addItem("Sound analyser", msg::beatSoundAnalyser);
  beatSource_->addItem("Beat tool", msg::beatTool);
  beat_->setObjectName("beat");
  beatRuns_->setObjectName("beatRuns");
  effectSpeed_->setObjectName("effectSpeed");
  effectSpeed_->setRange(0, 255);
  // Set before the signals are connected, so opening the panel sends no speed to the host.
  effectSpeed_->setValue(128);
  effect_->setObjectName("effect");
  effect_->setRange(0, 99);
  // Shown in place of the number at the minimum, so the value 0 reads as "every effect" and is
  // what the host is given for it.
  effect_->setSpecialValueText("every effect");
  effect_->setPrefix("effect ");
  soundToLight_->setObjectName("soundToLight");
  scenes_->setObjectName("scenes");
  scenes_->setMinimumHeight(scenes_->fontMetrics().height() * 4);
  go_->setObjectName("go");

  auto* beatRow = new QHBoxLayout;
  beatRow->addWidget(bpm_);
  beatRow->addWidget(beatSource_, 1);
  beatRow->addWidget(beat_);
  beatRow->addWidget(beatRuns_);
  auto* speedRow = new QHBoxLayout;
  speedRow->addWidget(effectSpeed_, 1);
  speedRow->addWidget(effect_);
  auto* sceneRow = new QHBoxLayout;
  sceneRow->addWidget(scenes_, 1);
  sceneRow->addWidget(go_, 0, Qt::AlignTop);
  auto* form = new QFormLayout(this);
  form->addRow("Beat generator", beatRow);
  form->addRow("Effect speed", speedRow);
  form->addRow("", soundToLight_);
  form->addRow("Scene list", sceneRow);

  beats_.setTimerType(Qt::PreciseTimer);
  connect(&beats_, &QTimer::timeout, this, [this] { sendBeat(); });
  connect(beat_, &QPushButton::clicked, this, [this] { sendBeat(); });
  connect(beatRuns_, &QCheckBox::toggled, this, [this](bool on) {
    if (!on) return beats_.stop();
    // Milliseconds per beat in whole numbers: 120 BPM gives 500, 999 gives 60. The first beat
    // comes after one full interval, not at once.
    beats_.start(60000 / bpm_->value());
  });
  connect(bpm_, &QSpinBox::valueChanged, this, [this](int bpm) {
    // start() on a running timer begins the interval anew at the new rate; a stopped generator
    // stays stopped.
    if (beats_.isActive()) beats_.start(60000 / bpm);
  });
  const auto sendSpeed = [this] {
    guarded([&] { host_.setEffectSpeed(effectSpeed_->value(), effect_->value()); });
  };
  connect(effectSpeed_, &QSlider::valueChanged, this, sendSpeed);
  connect(effect_, &QSpinBox::valueChanged, this, sendSpeed);
  connect(soundToLight_, &QCheckBox::toggled, this,
          [this](bool on) { guarded([&] { host_.setSoundToLight(on); }); });
  connect(go_, &QPushButton::clicked, this, [this] {
    guarded([&] { host_.sceneGo(); });
    // Runs after a failed Go too, so the selected row follows the host's state and not the click.
    showScenes();
  });
  showScenes();
}

void EffectsPanel::sendBeat() {
  // A failing beat stops the generator, so a box does not follow every beat.
  if (!guarded([&] { host_.beat(beatSource_->currentData().toInt(), bpm_->value()); })) {
    // Unchecking fires toggled, which stops beats_. For a single beat with Run off it changes
    // nothing.
    beatRuns_->setChecked(false);
  }
}

void EffectsPanel::showScenes() {
  const auto& scenes = host_.state().scenes;
  scenes_->clear();
  for (const Scene& scene : scenes) scenes_->addItem(QString::fromStdString(scene.name));
  // The host counts scenes from 1 and the list from 0: scene 1 selects row 0, and 0 becomes -1,
  // which selects no row.
  scenes_->setCurrentRow(host_.state().currentScene - 1);
}

}  // namespace kelvo::host::window
