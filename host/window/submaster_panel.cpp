#include "host/window/submaster_panel.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

#include "host/window/guarded.h"

namespace kelvo::host::window {

SubmasterPanel::SubmasterPanel(Host& host, QWidget* parent)
    : QWidget(parent),
      host_(host),
      setNumber_(new QSpinBox(this)),
      setLevel_(new QSpinBox(this)),
      set_(new QPushButton("Set", this)) {
  setObjectName("submasters");
  auto* grid = new QGridLayout(this);
  for (int n = 1; n <= count; ++n) {
    auto* fader = new QSlider(Qt::Vertical, this);
    fader->setObjectName(QString("submaster%1").arg(n));
    fader->setRange(0, 255);
    fader->setMinimumHeight(90);
    auto* flash = new QPushButton(QString::number(n), this);
    flash->setObjectName(QString("flash%1").arg(n));
    flash->setToolTip(QString("Flash submaster %1 while held").arg(n));
    flash->setMinimumWidth(flash->fontMetrics().horizontalAdvance("88") + 16);
    faders_[static_cast<std::size_t>(n - 1)] = fader;
    flashes_[static_cast<std::size_t>(n - 1)] = flash;
    grid->addWidget(fader, 0, n - 1, Qt::AlignHCenter);
    grid->addWidget(flash, 1, n - 1);
    connect(fader, &QSlider::valueChanged, this,
            [this, n](int level) { guarded([&] { host_.moveSubmaster(n, level); }); });
    connect(flash, &QPushButton::pressed, this,
            [this, n] { guarded([&] { host_.flash(n, true); }); });
    connect(flash, &QPushButton::released, this,
            [this, n] { guarded([&] { host_.flash(n, false); }); });
  }
  grid->addWidget(new QLabel("Flash", this), 1, count);
  setNumber_->setObjectName("setNumber");
  setNumber_->setRange(1, count);
  setNumber_->setPrefix("Submaster ");
  setLevel_->setObjectName("setLevel");
  setLevel_->setRange(0, 255);
  set_->setObjectName("set");
  grid->addWidget(setNumber_, 2, 0, 1, 4);
  grid->addWidget(setLevel_, 2, 4, 1, 2);
  grid->addWidget(set_, 2, 6, 1, 2);
  grid->setColumnStretch(count, 1);

  connect(set_, &QPushButton::clicked, this, [this] {
    guarded([&] {
      host_.setSubmaster(setNumber_->value(), setLevel_->value());
      QSignalBlocker quiet(fader(setNumber_->value()));
      fader(setNumber_->value()).setValue(setLevel_->value());
    });
  });
}

}  // namespace kelvo::host::window
