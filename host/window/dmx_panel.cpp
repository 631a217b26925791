#include "host/window/dmx_panel.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <stdexcept>

#include "host/text/box_title.h"
#include "host/window/status_note.h"
#include "platform/forms/message_box.h"

namespace kelvo::host::window {

namespace {

QString stateText(std::optional<bool> connected, bool used) {
  if (!used) return "not used";
  if (!connected) return "connecting";
  return *connected ? "connected" : "not connected";
}

void paint(QLabel& label, std::optional<bool> connected, bool used) {
  label.setText(stateText(connected, used));
  label.setStyleSheet(QString("background:%1; padding:1px 4px")
                          .arg(DmxPanel::colourOf(used ? connected : std::nullopt).name()));
}

QString universes(const std::vector<std::uint32_t>& list) {
  QStringList parts;
  for (std::uint32_t u : list) parts << QString::number(u);
  return parts.join(",");
}

}  // namespace

DmxPanel::DmxPanel(DmxControl& dmx, QWidget* parent)
    : QWidget(parent),
      dmx_(dmx),
      out_(new QLineEdit(this)),
      in_(new QLineEdit(this)),
      reconnect_(new QPushButton("Reconnect", this)),
      outState_(new QLabel(this)),
      inState_(new QLabel(this)),
      framesOut_(new QLabel(this)),
      framesIn_(new QLabel(this)) {
  setObjectName("dmxPanel");
  out_->setObjectName("outUniverses");
  out_->setPlaceholderText("none, or 1 or 1,2");
  in_->setObjectName("inUniverse");
  in_->setPlaceholderText("none");
  reconnect_->setObjectName("reconnect");
  outState_->setObjectName("outState");
  inState_->setObjectName("inState");
  framesOut_->setObjectName("framesOut");
  framesIn_->setObjectName("framesIn");
  auto* form = new QFormLayout(this);
  if (!DmxControl::built) {
    form->addRow(new QLabel("This kelvo-host was built without libola: it has no real DMX.", this));
  }
  form->addRow("Output universes", out_);
  form->addRow("Output", outState_);
  form->addRow("", framesOut_);
  form->addRow("Input universe", in_);
  form->addRow("Input", inState_);
  form->addRow("", framesIn_);
  form->addRow("", reconnect_);
  for (QWidget* w : {static_cast<QWidget*>(out_), static_cast<QWidget*>(in_),
                     static_cast<QWidget*>(reconnect_)}) {
    w->setEnabled(DmxControl::built);
  }
  connect(reconnect_, &QPushButton::clicked, this, [this] { relink(); });
  connect(&dmx.connection(), &DmxConnection::changed, this, [this] { showState(); });
  showSettings();
  showState();
}

QColor DmxPanel::colourOf(std::optional<bool> connected) {
  if (!connected) return {0xdd, 0xdd, 0xdd};
  return *connected ? QColor(0xa8, 0xe6, 0xa1) : QColor(0xf4, 0xa6, 0xa6);
}

void DmxPanel::relink() {
  DmxSettings settings = dmx_.settings();
  try {
    const QString out = out_->text().trimmed();
    const QString in = in_->text().trimmed();
    settings.outUniverses =
        out.isEmpty() ? std::vector<std::uint32_t>{} : parseOutUniverses(out.toStdString());
    settings.inUniverse = in.isEmpty()
                              ? std::nullopt
                              : std::optional<std::uint32_t>(parseInUniverse(in.toStdString()));
    dmx_.link(settings);
  } catch (const std::exception& e) {
    forms::messageBox(e.what(), boxTitle, forms::BoxIcon::Critical);
    return;
  }
  showState();
  showStatus(this, settings.any() ? "DMX linked again" : "DMX off");
}

void DmxPanel::showSettings() {
  const DmxSettings& s = dmx_.settings();
  settingsShown_ = s;
  out_->setText(universes(s.outUniverses));
  in_->setText(s.inUniverse ? QString::number(*s.inUniverse) : QString());
}

void DmxPanel::noteChange(const char* side, std::optional<bool>& shown, std::optional<bool> now) {
  if (now == shown) return;
  if (shown && now) showStatus(this, QString("DMX %1 %2").arg(side, *now ? "back" : "lost"));
  shown = now;
}

void DmxPanel::showState() {
  const DmxConnection& c = dmx_.connection();
  const DmxSettings& s = c.settings();
  if (s != settingsShown_) {
    showSettings();
    outShown_.reset();
    inShown_.reset();
  }
  const bool outUsed = !s.outUniverses.empty();
  const bool inUsed = s.inUniverse.has_value();
  paint(*outState_, c.outputConnected(), outUsed);
  paint(*inState_, c.inputConnected(), inUsed);
  framesOut_->setText(outUsed ? QString("%1 frames/s out").arg(c.framesPerSecond()) : QString());
  QString in;
  if (inUsed) {
    in = QString("%1 frames/s in, %2 received").arg(c.framesInPerSecond()).arg(c.framesReceived());
    const QDateTime last = c.lastFrame();
    in += last.isValid() ? QString(", the last at %1").arg(last.toString("HH:mm:ss.zzz"))
                         : QString(", none yet");
  }
  framesIn_->setText(in);
  noteChange("output", outShown_, c.outputConnected());
  noteChange("input", inShown_, c.inputConnected());
}

}  // namespace kelvo::host::window
