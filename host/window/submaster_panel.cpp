/*
 * Shows the submasters as columns of fader, level box and flash button, and sends what the user
 * does with them to the host. Levels travel back by another way: the output's change notification
 * starts a one-shot timer, and when it fires follow() reads the levels again. Submasters are
 * numbered from 1, while the arrays and grid columns count from 0.
 */
#include "host/window/submaster_panel.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

#include "host/window/desk_panel.h"
#include "host/window/guarded.h"
#include "host/window/level_box.h"
#include "host/window/units.h"

namespace kelvo::host::window {

SubmasterPanel::SubmasterPanel(Host& host, const Units& units, QWidget* parent)
    : QWidget(parent),
      host_(host),
      units_(units),
      setNumber_(new QSpinBox(this)),
      setLevel_(new LevelBox(units, "setLevel", this)),
      set_(new QPushButton("Set", this)) {
  setObjectName("submasters");
  auto* grid = new QGridLayout(this);
  for (int n = 1; n <= count; ++n) addSubmaster(n, grid);
  grid->addWidget(new QLabel("Flash", this), 2, count);
  setNumber_->setObjectName("setNumber");
  setNumber_->setRange(1, count);
  setNumber_->setPrefix("Submaster ");
  setLevel_->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  set_->setObjectName("set");
  grid->addWidget(setNumber_, 3, 0, 1, 4);
  grid->addWidget(setLevel_, 3, 4, 1, 2);
  grid->addWidget(set_, 3, 6, 1, 2);
  // The column after the last submaster takes the spare width, so the faders stay close together.
  grid->setColumnStretch(count, 1);

  connect(set_, &QPushButton::clicked, this, [this] {
    guarded([&] { host_.setSubmaster(setNumber_->value(), setLevel_->value()); });
    // Shows the outcome at once instead of after the timer, and the level really in force if the
    // host refused the step.
    follow();
  });
  follow_.setObjectName("follow");
  follow_.setSingleShot(true);
  follow_.setInterval(DeskPanel::followMs);
  connect(&follow_, &QTimer::timeout, this, [this] { follow(); });
  // noteChange() leaves a running timer alone, so a burst of changes costs one refresh and a
  // steady stream cannot put it off. Changes made earlier are not announced, hence the first
  // follow() below.
  host_.state().output.setChangeNotification(this, [this] { noteChange(); });
  follow();
}

// The notification holds this panel's pointer, so it has to be withdrawn before the panel goes.
SubmasterPanel::~SubmasterPanel() {
  host_.state().output.setChangeNotification(this, {});
}

void SubmasterPanel::addSubmaster(int n, QGridLayout* grid) {
  const auto slot = static_cast<std::size_t>(n - 1);
  auto* fader = new QSlider(Qt::Vertical, this);
  fader->setObjectName(QString("submaster%1").arg(n));
  fader->setRange(0, 255);
  fader->setPageStep(16);
  fader->setMinimumHeight(90);
  auto* box = new LevelBox(units_, QString("submasterLevel%1").arg(n), this);
  auto* flash = new QPushButton(QString::number(n), this);
  flash->setObjectName(QString("flash%1").arg(n));
  flash->setToolTip(QString("Flash submaster %1 while held").arg(n));
  flash->setMinimumWidth(flash->fontMetrics().horizontalAdvance("88") + 16);
  faders_[slot] = fader;
  levels_[slot] = box;
  flashes_[slot] = flash;
  grid->addWidget(fader, 0, n - 1, Qt::AlignHCenter);
  grid->addWidget(box, 1, n - 1);
  grid->addWidget(flash, 2, n - 1);
  pairFaderAndBox(*fader, *box);
  fader->installEventFilter(this);
  connect(fader, &QSlider::valueChanged, this,
          [this, n](int level) { guarded([&] { host_.moveSubmaster(n, level); }); });
  connect(flash, &QPushButton::pressed, this,
          [this, n] { guarded([&] { host_.flash(n, true); }); });
  connect(flash, &QPushButton::released, this,
          [this, n] { guarded([&] { host_.flash(n, false); }); });
}

void SubmasterPanel::follow() {
  for (int n = 1; n <= count; ++n) {
    showLevel(fader(n), level(n), host_.output().submaster(n));
    const QString tip = tipOf(n);
    // Compared on its own because the text also depends on the rig and the units, which can change
    // while the level stays.
    if (fader(n).toolTip() != tip) {
      fader(n).setToolTip(tip);
      level(n).setToolTip(tip);
    }
  }
}

// "Submaster 3: Dimmer 3 (1.3), 77": the rig's device whose channels its
// scene holds, and its level.
QString SubmasterPanel::tipOf(int n) const {
  QString tip = QString("Submaster %1").arg(n);
  const auto& devices = host_.rig().devices;
  const auto slot = static_cast<std::size_t>(n - 1);
  // Submaster n belongs to the rig's nth device; one beyond the rig's end, or with start 0, has no
  // channels.
  if (slot < devices.size() && devices[slot].start != 0) {
    const RigDevice& d = devices[slot];
    tip += QString(": %1 (%2").arg(QString::fromStdString(d.name), units_.channelText(d.start));
    // A four-channel device starting at 3 reads "1.3-1.6", or "3-6" in absolute channels; a single
    // channel gets no range.
    if (d.last() != d.start) tip += "-" + units_.channelText(d.last());
    tip += ")";
  } else {
    tip += ": no channels";
  }
  return tip + ", " + units_.levelText(host_.output().submaster(n));
}

bool SubmasterPanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  // The cast holds because addSubmaster() installs this filter on faders only; watching another
  // kind of widget would need a check first.
  return levelKey(*static_cast<QSlider*>(watched), static_cast<QKeyEvent*>(event)->key());
}

}  // namespace kelvo::host::window
