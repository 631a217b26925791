/*
 * Edits the DMX settings and shows how the link to each side is doing. relink() parses the edits
 * into a copy of the settings and passes it to DmxControl; the connection's changed signal runs
 * showState(), which paints labels and counts and notes state changes in the status bar.
 * settingsShown_, outShown_ and inShown_ remember what was last shown, which lets showState() tell
 * a new link from a plain refresh. The edits are rewritten only when the settings differ, so
 * typing survives refreshes.
 */
#include "host/window/dmx_panel.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <stdexcept>

#include "host/text/box_title.h"
#include "host/window/status_note.h"
#include "platform/forms/message_box.h"

namespace kelvo::host::window {

namespace {

// `used` outranks the state: an unused side is grey and reads "not used" whatever state is passed
// in.
void paint(QLabel& label, std::optional<DmxLinkState> state, bool used, const std::string& words) {
  label.setText(used ? QString::fromStdString(words) : QString("not used"));
  label.setStyleSheet(QString("background:%1; padding:1px 4px")
                          .arg(DmxPanel::colourOf(used ? state : std::nullopt).name()));
}

// Reduces the output's state to its link, the part that paint() and noteChange() compare and
// colour. An empty state stays empty.
std::optional<DmxLinkState> linkOf(const std::optional<DmxSideState>& state) {
  if (!state) return std::nullopt;
  return state->link;
}

// Universes 1 and 2 become "1,2", the form the edit's placeholder shows; an empty list becomes an
// empty text, which relink() reads as no output.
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
      priority_(new QLineEdit(this)),
      name_(new QLineEdit(this)),
      merge_(new QComboBox(this)),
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
  priority_->setObjectName("outPriority");
  priority_->setPlaceholderText("0..200");
  name_->setObjectName("sourceName");
  merge_->setObjectName("merge");
  // In the order of DmxMerge.
  merge_->addItems({"latest takes precedence", "highest takes precedence"});
  reconnect_->setObjectName("reconnect");
  outState_->setObjectName("outState");
  inState_->setObjectName("inState");
  framesOut_->setObjectName("framesOut");
  framesIn_->setObjectName("framesIn");
  auto* form = new QFormLayout(this);
  if (!DmxControl::built) {
    form->addRow(new QLabel("This kelvo-host was built without libola: it has no real DMX.", this));
  }
  // Each side's settings in one row, so that the panel stays as tall as
  // the main window allows.
  auto* out = new QHBoxLayout;
  out->addWidget(out_, 1);
  out->addWidget(new QLabel("priority", this));
  out->addWidget(priority_, 1);
  out->addWidget(new QLabel("source name", this));
  out->addWidget(name_, 2);
  form->addRow("Output universes", out);
  form->addRow("Output", outState_);
  form->addRow("", framesOut_);
  auto* in = new QHBoxLayout;
  in->addWidget(in_, 1);
  in->addWidget(new QLabel("meets the desk:", this));
  in->addWidget(merge_);
  form->addRow("Input universe", in);
  form->addRow("Input", inState_);
  form->addRow("", framesIn_);
  form->addRow("", reconnect_);
  // Without DMX nothing is counted: the note takes the counts' room, so
  // that the panel is no taller than with DMX.
  if (!DmxControl::built) {
    form->setRowVisible(framesOut_, false);
    form->setRowVisible(framesIn_, false);
  }
  // The casts give the list one element type, as the edits, the combo box and the button are of
  // different classes.
  for (QWidget* w : {static_cast<QWidget*>(out_), static_cast<QWidget*>(in_),
                     static_cast<QWidget*>(priority_), static_cast<QWidget*>(name_),
                     static_cast<QWidget*>(merge_), static_cast<QWidget*>(reconnect_)}) {
    w->setEnabled(DmxControl::built);
  }
  connect(reconnect_, &QPushButton::clicked, this, [this] { relink(); });
  connect(&dmx.connection(), &DmxConnection::changed, this, [this] { showState(); });
  // Comes before showState(), which compares with settingsShown_ and would otherwise meet a
  // default value there.
  showSettings();
  showState();
}

QColor DmxPanel::colourOf(std::optional<DmxLinkState> state) {
  if (!state) return {0xdd, 0xdd, 0xdd};
  // Without a default label a compiler can warn when a new state is not handled. notRunning leaves
  // the switch for the red below it.
  switch (*state) {
    case DmxLinkState::connected:
      return {0xa8, 0xe6, 0xa1};
    case DmxLinkState::notAnswering:
    case DmxLinkState::noOutputPort:
    case DmxLinkState::noFrames:
      return {0xf6, 0xd3, 0x8a};
    case DmxLinkState::notRunning:
      break;
  }
  return {0xf4, 0xa6, 0xa6};
}

void DmxPanel::relink() {
  // Works on a copy: settings this panel has no edit for keep their values, and a text that fails
  // to parse leaves the current link as it is, because link() comes last.
  DmxSettings settings = dmx_.settings();
  try {
    const QString out = out_->text().trimmed();
    const QString in = in_->text().trimmed();
    // An empty text means no universe and does not reach the parser; the same holds for the input
    // below.
    settings.outUniverses =
        out.isEmpty() ? std::vector<std::uint32_t>{} : parseOutUniverses(out.toStdString());
    settings.inUniverse = in.isEmpty()
                              ? std::nullopt
                              : std::optional<std::uint32_t>(parseInUniverse(in.toStdString()));
    settings.priority = parseDmxPriority(priority_->text().trimmed().toStdString());
    settings.sourceName = parseDmxName(name_->text().trimmed().toStdString());
    // The cast relies on the combo box listing its items in the order of the enumeration, counted
    // from 0.
    settings.merge = static_cast<DmxMerge>(merge_->currentIndex());
    dmx_.link(settings);
  } catch (const std::exception& e) {
    forms::messageBox(e.what(), boxTitle, forms::BoxIcon::Critical);
    // Leaves before showState(), so a refused text stays in its edit to be corrected.
    return;
  }
  showState();
  showStatus(this, settings.any() ? "DMX linked again" : "DMX off");
}

void DmxPanel::showSettings() {
  const DmxSettings& s = dmx_.settings();
  // Recorded here so that the next showState() finds no difference and leaves the edits alone.
  settingsShown_ = s;
  out_->setText(universes(s.outUniverses));
  in_->setText(s.inUniverse ? QString::number(*s.inUniverse) : QString());
  priority_->setText(QString::number(s.priority));
  name_->setText(QString::fromStdString(s.sourceName));
  merge_->setCurrentIndex(static_cast<int>(s.merge));
}

void DmxPanel::noteChange(const char* side, std::optional<DmxLinkState>& shown,
                          std::optional<DmxLinkState> now, const std::string& words) {
  // The signal may come without a new state, for instance when only counts move; the comparison
  // keeps such refreshes out of the status bar.
  if (now == shown) return;
  if (now) showStatus(this, QString("DMX %1: %2").arg(side, QString::fromStdString(words)));
  // An empty state is recorded without a note, so a side that goes from connected to empty and
  // back is noted again as connected.
  shown = now;
}

void DmxPanel::showState() {
  const DmxConnection& c = dmx_.connection();
  const DmxSettings& s = c.settings();
  // Other settings are in force than those in the edits. The edits take them over, dropping what
  // was typed but not linked, and the remembered states are cleared so that the new link is noted
  // even if its state equals the old one.
  if (s != settingsShown_) {
    showSettings();
    outShown_.reset();
    inShown_.reset();
  }
  const bool outUsed = !s.outUniverses.empty();
  const bool inUsed = s.inUniverse.has_value();
  const std::optional<DmxLinkState> out = linkOf(c.outputState());
  paint(*outState_, out, outUsed, c.outputText());
  paint(*inState_, c.inputState(), inUsed, c.inputText());
  framesOut_->setText(outUsed ? QString("%1 frames/s out").arg(c.framesPerSecond()) : QString());
  QString in;
  if (inUsed) {
    // The priority is put in front only when there is one, so the text may begin "priority 100, 40
    // frames/s in" or simply "40 frames/s in".
    if (c.inputPriority()) in = QString("priority %1, ").arg(*c.inputPriority());
    in += QString("%1 frames/s in, %2 received").arg(c.framesInPerSecond()).arg(c.framesReceived());
    const QDateTime last = c.lastFrame();
    in += last.isValid() ? QString(", the last at %1").arg(last.toString("HH:mm:ss.zzz"))
                         : QString(", none yet");
  }
  framesIn_->setText(in);
  // Runs after the possible reset above, so it compares with the state of the present link. An
  // unused side gives no note.
  if (outUsed) noteChange("output", outShown_, out, c.outputText());
  if (inUsed) noteChange("input", inShown_, c.inputState(), c.inputText());
}

}  // namespace kelvo::host::window
