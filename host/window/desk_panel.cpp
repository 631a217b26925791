/*
 * Carries levels both ways between the controls and the host. A user's move goes through
 * valueChanged or toggled to a host action; a change in the output comes back through
 * noteChange(), a single-shot timer and follow(), which sets the controls with their signals
 * blocked so that it does not return as a new action. The captions and names are redrawn at the
 * end of follow(), and each step compares with what is shown to spare repaints. fitCaptions() has
 * to run before names are shown, because it fixes the width they are cut to.
 */
#include "host/window/desk_panel.h"

#include <algorithm>

#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

#include "host/window/channel_box.h"
#include "host/window/channel_line.h"
#include "host/window/guarded.h"
#include "host/window/level_box.h"
#include "host/window/units.h"

namespace kelvo::host::window {

namespace {

QSlider* levelFader(QWidget* parent, const QString& name) {
  auto* fader = new QSlider(Qt::Vertical, parent);
  fader->setObjectName(name);
  fader->setRange(0, 255);
  // From 0, sixteen page steps reach full: fifteen give 240 and the last stops at 255.
  fader->setPageStep(16);
  fader->setMinimumHeight(90);
  return fader;
}

void setChecked(QCheckBox& box, bool on) {
  // Without the blocker, toggled would send the host's own state back to it as an action. It ends
  // with the scope.
  const QSignalBlocker quiet(box);
  box.setChecked(on);
}

}  // namespace

// The two directions differ on purpose. A typed 100 moves the fader with signals live, so its
// handler acts once; the fader's answer to the box is blocked and the loop ends there.
void pairFaderAndBox(QSlider& fader, QSpinBox& box) {
  QObject::connect(&box, &QSpinBox::valueChanged, &fader, [&fader](int v) { fader.setValue(v); });
  QObject::connect(&fader, &QSlider::valueChanged, &box, [&box](int v) {
    const QSignalBlocker quiet(box);
    box.setValue(v);
  });
}

void showLevel(QSlider& fader, QSpinBox& box, int level) {
  if (fader.value() == level && box.value() == level) return;
  // With both blocked the pairing does not run either, so each control has to be set by itself.
  const QSignalBlocker quietFader(fader);
  const QSignalBlocker quietBox(box);
  fader.setValue(level);
  box.setValue(level);
}

bool levelKey(QSlider& fader, int key) {
  if (key < Qt::Key_0 || key > Qt::Key_9) return false;
  // Adding 5 before dividing by 10 rounds to the nearest level: key 5 gives (1275 + 5) / 10 = 128,
  // key 9 gives 2300 / 10 = 230. The fader's signals stay live, so the key acts like a move by
  // hand.
  fader.setValue(((key - Qt::Key_0) * 255 + 5) / 10);
  return true;
}

DeskPanel::DeskPanel(Host& host, const Units& units, QWidget* parent)
    : QWidget(parent),
      host_(host),
      units_(units),
      firstChannel_(new ChannelBox(units, this)),
      master_(levelFader(this, "master")),
      masterLevel_(new LevelBox(units, "masterLevel", this)),
      blackout_(new QCheckBox("Blackout", this)),
      freeze_(new QCheckBox("Freeze", this)) {
  setObjectName("desk");
  firstChannel_->setObjectName("firstChannel");
  // The highest start leaves room for the whole bank: channelCount - 7 puts the eighth fader on
  // channelCount.
  firstChannel_->setRange(1, ChannelOutput::channelCount - bank + 1);
  blackout_->setObjectName("blackout");
  freeze_->setObjectName("freeze");

  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel("Channels from", this), 0, 0, 1, 3);
  grid->addWidget(firstChannel_, 0, 3, 1, 2);
  for (int i = 0; i < bank; ++i) addFader(i, grid);
  grid->addWidget(master_, 1, bank + 1, Qt::AlignHCenter);
  grid->addWidget(masterLevel_, 2, bank + 1);
  grid->addWidget(new QLabel("Master", this), 3, bank + 1);
  grid->addWidget(blackout_, 5, 0, 1, 4);
  grid->addWidget(freeze_, 5, 4, 1, 4);
  // This column lies empty between the eighth fader and the master and takes the spare width.
  grid->setColumnStretch(bank, 1);
  pairFaderAndBox(*master_, *masterLevel_);
  master_->installEventFilter(this);

  // Moving the bank sends no levels: follow() reads those of the new channels into the faders
  // silently.
  connect(firstChannel_, &QSpinBox::valueChanged, this, [this] { follow(); });
  // Connecting the slider alone is enough, since a level typed in the box reaches it through the
  // pairing.
  connect(master_, &QSlider::valueChanged, this,
          [this](int level) { guarded([&] { host_.setMaster(level); }); });
  connect(blackout_, &QCheckBox::toggled, this,
          [this](bool on) { guarded([&] { host_.setBlackout(on); }); });
  connect(freeze_, &QCheckBox::toggled, this,
          [this](bool on) { guarded([&] { host_.setFreeze(on); }); });
  // Sizes come before texts because the widest caption depends on the units; fitCaptions() also
  // marks the names to be cut again.
  connect(&units, &Units::changed, this, [this] {
    fitCaptions();
    showCaptions();
  });
  follow_.setObjectName("follow");
  // noteChange() does not restart a running timer, so a steady stream of changes cannot postpone
  // the update; a burst ends in one follow().
  follow_.setSingleShot(true);
  follow_.setInterval(followMs);
  connect(&follow_, &QTimer::timeout, this, [this] { follow(); });
  host_.state().output.setChangeNotification(this, [this] { noteChange(); });
  fitCaptions();
  follow();
}

DeskPanel::~DeskPanel() {
  // Hands in an empty function under the same owner in place of the callback that captured `this`,
  // which would otherwise reach the timer of a destroyed panel.
  host_.state().output.setChangeNotification(this, {});
}

void DeskPanel::addFader(int i, QGridLayout* grid) {
  // Slots count from 0 and object names from 1, so slot 0 holds "fader1" and "level1".
  const auto slot = static_cast<std::size_t>(i);
  auto* fader = levelFader(this, QString("fader%1").arg(i + 1));
  auto* box = new LevelBox(units_, QString("level%1").arg(i + 1), this);
  auto* caption = new QLabel(this);
  caption->setObjectName(QString("channel%1").arg(i + 1));
  caption->setAlignment(Qt::AlignCenter);
  auto* name = new QLabel(this);
  name->setObjectName(QString("name%1").arg(i + 1));
  name->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  faders_[slot] = fader;
  levels_[slot] = box;
  captions_[slot] = caption;
  names_[slot] = name;
  grid->addWidget(fader, 1, i, Qt::AlignHCenter);
  grid->addWidget(box, 2, i);
  grid->addWidget(caption, 3, i, Qt::AlignHCenter | Qt::AlignTop);
  grid->addWidget(name, 4, i, Qt::AlignHCenter | Qt::AlignTop);
  pairFaderAndBox(*fader, *box);
  fader->installEventFilter(this);
  // The first channel is read when the fader moves, not captured: with the bank at 9, i = 2 sets
  // channel 11.
  connect(fader, &QSlider::valueChanged, this, [this, i](int value) {
    guarded([&] { host_.desk(firstChannel_->value() + i, value); });
  });
}

void DeskPanel::follow() {
  const ChannelOutput& output = host_.output();
  const int first = firstChannel_->value();
  for (std::size_t i = 0; i < bank; ++i) {
    // The fader shows the desk's own level, even where another source wins; the caption gives the
    // output's level then.
    showLevel(*faders_[i], *levels_[i], output.desk(first + static_cast<int>(i)));
  }
  showLevel(*master_, *masterLevel_, output.master());
  setChecked(*blackout_, output.blackout());
  setChecked(*freeze_, output.frozen());
  showCaptions();
}

// Every caption has the size of the widest it can show in the user's units,
// on two lines, so that one changing at the follow rate repaints itself
// without laying out the window again.
void DeskPanel::fitCaptions() {
  const QFontMetrics metrics = captions_[0]->fontMetrics();
  // Measures the text of every value, since in a proportional font the largest number need not be
  // the widest. Starting at -1 lets the first text in.
  const auto widest = [&metrics](int from, int to, const auto& text) {
    QString wide;
    int widest = -1;
    for (int v = from; v <= to; ++v) {
      const QString t = text(v);
      if (const int width = metrics.horizontalAdvance(t); width > widest) {
        widest = width;
        wide = t;
      }
    }
    return wide;
  };
  const QString channel =
      widest(1, ChannelOutput::channelCount, [this](int c) { return units_.channelText(c); });
  const QString out = widest(0, 255, [this](int v) { return "out " + units_.levelText(v); });
  QLabel& sample = *captions_[0];
  const QString shown = sample.text();
  // Borrows the first caption to obtain a size that includes the label's own margins, then puts
  // its text back.
  sample.setText(channel + "\n" + out);
  const QSize size = sample.sizeHint();
  sample.setText(shown);
  for (QLabel* caption : captions_) caption->setFixedSize(size);
  // Names on two lines, as wide as a usual function's name (with a letter
  // to spare for the rounding of a text's width) and cut beyond.
  const QFontMetrics nameMetrics = names_[0]->fontMetrics();
  const int nameWidth = std::max(
      size.width(), nameMetrics.horizontalAdvance("Intensity") + nameMetrics.averageCharWidth());
  // The fixed size also sets maximumWidth(), which showNames() uses as the limit for cutting.
  for (QLabel* name : names_) name->setFixedSize(nameWidth, 2 * nameMetrics.lineSpacing());
  // Differs from the rig's generation as long as that is not 0, so showNames() cuts the names to
  // the new width even if bank and rig stayed the same.
  namedRig_ = 0;
}

void DeskPanel::showNames() {
  const int first = firstChannel_->value();
  const std::uint64_t rig = host_.state().rigGeneration();
  // follow() comes here on each update, so the rig is searched again only after the bank or the
  // rig changed.
  if (first == namedFirst_ && rig == namedRig_) return;
  namedFirst_ = first;
  namedRig_ = rig;
  for (std::size_t i = 0; i < bank; ++i) {
    QLabel& label = *names_[i];
    const auto named = rigChannel(host_.rig(), first + static_cast<int>(i));
    if (!named) {
      label.clear();
      continue;
    }
    const QFontMetrics metrics = label.fontMetrics();
    const int width = label.maximumWidth();
    label.setText(metrics.elidedText(named->first, Qt::ElideRight, width) + "\n" +
                  metrics.elidedText(named->second, Qt::ElideRight, width));
  }
}

// The channel, and below it the output's level where another source wins.
void DeskPanel::showCaptions() {
  const ChannelOutput& output = host_.output();
  const int first = firstChannel_->value();
  for (std::size_t i = 0; i < bank; ++i) {
    const int channel = first + static_cast<int>(i);
    QString text = units_.channelText(channel);
    const ChannelOutput::Source winner = output.winner(channel);
    // If the desk wins or nobody does, the second line is left out, as the fader already tells the
    // level.
    if (winner != ChannelOutput::Source::Desk && winner != ChannelOutput::Source::None) {
      text += "\nout " + units_.levelText(output.value(channel));
    }
    if (captions_[i]->text() != text) captions_[i]->setText(text);
    const QString tip = channelTip(host_, units_, channel);
    // The fader's tooltip stands for those of its box, caption and name, because the four are set
    // together here.
    if (faders_[i]->toolTip() != tip) {
      for (QWidget* w : {static_cast<QWidget*>(faders_[i]), static_cast<QWidget*>(levels_[i]),
                         static_cast<QWidget*>(captions_[i]), static_cast<QWidget*>(names_[i])}) {
        w->setToolTip(tip);
      }
    }
  }
  showNames();
}

bool DeskPanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  // True swallows the digit keys; other keys go on to the slider, which handles arrows and page
  // keys. The cast holds because the filter is installed on faders only.
  return levelKey(*static_cast<QSlider*>(watched), static_cast<QKeyEvent*>(event)->key());
}

}  // namespace kelvo::host::window
