#include "host/window/desk_panel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

#include "host/window/guarded.h"

namespace kelvo::host::window {

namespace {

QSlider* levelFader(QWidget* parent, const QString& name) {
  auto* fader = new QSlider(Qt::Vertical, parent);
  fader->setObjectName(name);
  fader->setRange(0, 255);
  fader->setMinimumHeight(90);
  return fader;
}

}  // namespace

DeskPanel::DeskPanel(Host& host, QWidget* parent)
    : QWidget(parent),
      host_(host),
      firstChannel_(new QSpinBox(this)),
      master_(levelFader(this, "master")),
      blackout_(new QCheckBox("Blackout", this)),
      freeze_(new QCheckBox("Freeze", this)) {
  setObjectName("desk");
  firstChannel_->setObjectName("firstChannel");
  firstChannel_->setRange(1, ChannelOutput::channelCount - bank + 1);
  blackout_->setObjectName("blackout");
  freeze_->setObjectName("freeze");
  master_->setValue(host.output().master());

  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel("Channels from", this), 0, 0, 1, 3);
  grid->addWidget(firstChannel_, 0, 3, 1, 2);
  for (int i = 0; i < bank; ++i) {
    auto* fader = levelFader(this, QString("fader%1").arg(i + 1));
    auto* caption = new QLabel(this);
    caption->setAlignment(Qt::AlignCenter);
    faders_[static_cast<std::size_t>(i)] = fader;
    captions_[static_cast<std::size_t>(i)] = caption;
    grid->addWidget(fader, 1, i, Qt::AlignHCenter);
    grid->addWidget(caption, 2, i);
    connect(fader, &QSlider::valueChanged, this, [this, i](int value) {
      guarded([&] { host_.desk(firstChannel_->value() + i, value); });
    });
  }
  grid->addWidget(master_, 1, bank + 1, Qt::AlignHCenter);
  grid->addWidget(new QLabel("Master", this), 2, bank + 1);
  grid->addWidget(blackout_, 3, 0, 1, 4);
  grid->addWidget(freeze_, 3, 4, 1, 4);
  grid->setColumnStretch(bank, 1);

  connect(firstChannel_, &QSpinBox::valueChanged, this, [this] { showBank(); });
  connect(master_, &QSlider::valueChanged, this,
          [this](int level) { guarded([&] { host_.setMaster(level); }); });
  connect(blackout_, &QCheckBox::toggled, this,
          [this](bool on) { guarded([&] { host_.setBlackout(on); }); });
  connect(freeze_, &QCheckBox::toggled, this,
          [this](bool on) { guarded([&] { host_.setFreeze(on); }); });
  showBank();
}

// The faders take the desk's levels of the bank's channels, without
// touching the desk.
void DeskPanel::showBank() {
  const int first = firstChannel_->value();
  for (int i = 0; i < bank; ++i) {
    const auto slot = static_cast<std::size_t>(i);
    const QSignalBlocker quiet(faders_[slot]);
    faders_[slot]->setValue(host_.output().levels(first + i).desk);
    captions_[slot]->setText(QString::number(first + i));
  }
}

}  // namespace kelvo::host::window
