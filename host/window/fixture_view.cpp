/*
 * Lists the RDM responders of one universe and changes their settings. rediscover() and reread()
 * each give job_ three functions: one that talks to the responders, one that takes the result into
 * responders_, the host's rig and the table, and one that shows why it failed. Table row i shows
 * responders_[i], and the methods that take a row rely on that, so the two have to change
 * together. The setters and refresh() go through reread(), which reads the responder again after
 * its step. Buttons are off while the job is busy.
 */
#include "host/window/fixture_view.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "host/dmx/rdm_discovery.h"
#include "host/state/channel_output.h"
#include "host/window/guarded.h"
#include "host/window/main_window.h"
#include "host/window/read_only_table.h"
#include "host/window/units.h"

namespace kelvo::host::window {

namespace {

QString qtText(const std::string& s) {
  return QString::fromStdString(s);
}

QString personalityText(const RdmResponder& r) {
  // Personality 0 reads "none"; otherwise the text is like "2 of 5", with the description in
  // brackets if there is one that is not empty.
  if (r.info.personality == 0) return "none";
  QString text = QString("%1 of %2").arg(r.info.personality).arg(r.info.personalityCount);
  if (r.personality && !r.personality->description.empty()) {
    text += " (" + qtText(r.personality->description) + ")";
  }
  return text;
}

QString joined(const std::vector<std::string>& texts) {
  QStringList out;
  for (const std::string& t : texts) out << qtText(t);
  return out.join("; ");
}

QString slotNames(const RdmResponder& r) {
  QStringList names;
  for (std::size_t i = 0; i < r.layout.names.size(); ++i) {
    const auto& given = r.layout.names[i];
    // A slot without a name, or with an empty one, is numbered from 1: names[2] missing gives
    // "Slot 3".
    names << (given && !given->empty() ? qtText(*given) : QString("Slot %1").arg(i + 1));
  }
  return names.join(", ");
}

// The channels one responder's devices take: the root's and each
// sub-device's with a start address.
struct Span {
  // The index in the list of responders, and so the table row in which an overlap is shown.
  std::size_t responder;
  std::string name;
  int first;
  // Inclusive.
  int last;
};

std::vector<Span> spansOf(const std::vector<RdmResponder>& responders) {
  std::vector<Span> spans;
  for (std::size_t i = 0; i < responders.size(); ++i) {
    const RdmResponder& r = responders[i];
    if (r.hasStartAddress()) {
      // A start address of 10 with a footprint of 4 covers 10 to 13, hence the 1 taken off.
      spans.push_back({i, r.uid, r.info.startAddress, r.info.startAddress + r.info.footprint - 1});
    }
    for (const RdmSubDevice& sub : r.subDevices) {
      if (!sub.hasStartAddress()) continue;
      // The sub-device has its own name but the responder's index, so that its overlaps appear in
      // the responder's row.
      spans.push_back({i, rdmDeviceId({r.uid, sub.number}), sub.info.startAddress,
                       sub.info.startAddress + sub.info.footprint - 1});
    }
  }
  return spans;
}

// The rig with the responder's devices in place of those it had (at the
// place of its first), or after the others when it had none.
Rig withResponder(Rig rig, const std::string& uid, std::vector<RigDevice> devices) {
  // Matches the root and its sub-devices alike, since both ids carry the UID. A device whose id
  // cannot be read as an RDM id does not match and stays in the rig.
  const auto ofResponder = [&uid](const RigDevice& d) {
    const auto id = readRdmDeviceId(d.id);
    return id && id->uid == uid;
  };
  auto& all = rig.devices;
  const auto first = std::find_if(all.begin(), all.end(), ofResponder);
  // Kept as an index because erase() invalidates the iterator. Nothing before the first match is
  // removed, so the index still fits: for A, B1, B2, C it is 1, the erase leaves A, C, and the new
  // devices of B go in between. With no match it is the size, which appends.
  const auto at = first - all.begin();
  all.erase(std::remove_if(all.begin(), all.end(), ofResponder), all.end());
  all.insert(all.begin() + std::min<std::ptrdiff_t>(at, static_cast<std::ptrdiff_t>(all.size())),
             std::make_move_iterator(devices.begin()), std::make_move_iterator(devices.end()));
  return rig;
}

}  // namespace

FixtureView::FixtureView(Host& host, MainWindow& window, std::uint16_t port, std::uint32_t universe)
    : QWidget(&window, Qt::Window),
      host_(host),
      window_(window),
      port_(port),
      universe_(universe),
      table_(new QTableWidget(this)),
      answer_(new QLabel(this)),
      job_(*this) {
  setObjectName("fixtures");
  setWindowTitle(QString("kelvo-host: fixtures on universe %1").arg(universe));
  makeReadOnlyTable(*table_,
                    {"UID", "Label", "Manufacturer and model", "Personality", "Start", "Footprint",
                     "Slots", "Sub-devices", "Identify", "Sensors", "Status", "Overlap"});
  // Sized to the contents once a fill, not at every cell: a table of 200
  // fixtures sized at every cell took seconds to fill.
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  // selectedRow() takes the first selected row, which is enough because there can be no second.
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  answer_->setObjectName("answer");
  answer_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* buttons = new QHBoxLayout;
  // Builds a button and adds it to actions_, through which enableActions() reaches it. The object
  // name counts there too.
  const auto action = [&](const char* name, const QString& caption, auto step) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    connect(button, &QPushButton::clicked, this, step);
    buttons->addWidget(button);
    actions_.push_back(button);
  };
  action("identifyOn", "Identify &on", [this] { identify(selectedRow(), true); });
  action("identifyOff", "Identify o&ff", [this] { identify(selectedRow(), false); });
  action("label", "&Label...", [this] { ask(RdmSetting::label, "Label"); });
  action("personality", "&Personality...",
         [this] { ask(RdmSetting::personality, "DMX personality"); });
  action("startAddress", "&Start address...",
         [this] { ask(RdmSetting::startAddress, "DMX start address"); });
  action("refresh", "&Refresh", [this] { refresh(selectedRow()); });
  action("rediscover", "Re&discover", [this] { rediscover(); });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_);
  layout->addLayout(buttons);
  layout->addWidget(answer_);
  // Channel texts appear in the start address and sub-device cells of the rows, so new units call
  // for a complete fill.
  connect(&window.units(), &Units::changed, this, [this] { fill(); });
  connect(table_, &QTableWidget::itemSelectionChanged, this, [this] { enableActions(); });
  resize(1000, 480);
  // No row is selected yet, so this leaves just the Rediscover button on.
  enableActions();
}

QString FixtureView::answer() const {
  return answer_->text();
}

void FixtureView::say(const QString& text) {
  answer_->setText(text);
}

int FixtureView::selectedRow() const {
  const auto rows = table_->selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.front().row();
}

void FixtureView::enableActions() {
  const bool picked = selectedRow() >= 0;
  for (QPushButton* b : actions_) {
    // Rediscover needs no row and is told from the others by its object name, which has to stay
    // the one given in the constructor.
    b->setEnabled(!job_.busy() && (picked || b->objectName() == "rediscover"));
  }
}

void FixtureView::rediscover() {
  // Copied so that the work function captures plain values and does not touch the widget.
  const std::uint16_t port = port_;
  const std::uint32_t universe = universe_;
  say(QString("discovering the responders on universe %1...").arg(universe));
  job_.run<std::vector<Answer>>(
      [port, universe] {
        RdmClient client(port, universe);
        std::vector<Answer> answers;
        for (RdmResponder& r : discoverResponders(client, universe, [](const std::string&) {})) {
          // The devices are derived before the next line moves the responder away.
          std::vector<RigDevice> devices = rigDevices(r);
          answers.push_back({std::move(r), std::move(devices), {}});
        }
        return answers;
      },
      [this](std::vector<Answer> answers) {
        // Built from the answers alone, so a device that did not answer this discovery is not in
        // the rig handed to the host.
        Rig rig;
        responders_.clear();
        for (Answer& a : answers) {
          for (RigDevice& d : a.devices) rig.devices.push_back(std::move(d));
          responders_.push_back(std::move(a.responder));
        }
        // The main window shows the rig again only if the host took it. The table is filled in
        // both cases, since responders_ has already changed.
        if (guarded([&] { host_.setRig(std::move(rig)); })) window_.showRig();
        fill();
        say(QString("%1 responders on universe %2").arg(responders_.size()).arg(universe_));
      },
      [this](const QString& why) {
        say(QString("RDM on universe %1: %2").arg(universe_).arg(why));
        // The success path gets this from fill(); after a failure the buttons have to be updated
        // here.
        enableActions();
      });
  // Called straight after the start, when the job counts as busy, to turn the buttons off.
  enableActions();
}

void FixtureView::reread(int row, std::function<QString(RdmClient&, const RdmDeviceId&)> step) {
  // Also covers the -1 that selectedRow() gives when nothing is selected, so callers may pass it
  // on unchecked.
  if (row < 0 || row >= static_cast<int>(responders_.size())) return;
  // The UID, not the row, goes into the job; take() finds the row by it when the answer arrives.
  const std::string uid = responders_[static_cast<std::size_t>(row)].uid;
  const std::uint16_t port = port_;
  const std::uint32_t universe = universe_;
  job_.run<Answer>(
      [port, universe, uid, step = std::move(step)] {
        RdmClient client(port, universe);
        Answer a;
        // The step comes before the reading, so the table shows what the responder reports after a
        // change rather than what was typed. Sub-device 0 is the root.
        a.said = step(client, {uid, 0});
        a.responder = describeResponder(client, uid);
        a.devices = rigDevices(a.responder);
        return a;
      },
      [this](Answer a) { take(a); },
      [this](const QString& why) {
        say(QString("RDM on universe %1: %2").arg(universe_).arg(why));
        enableActions();
      });
  enableActions();
}

void FixtureView::refresh(int row) {
  // The step sends nothing and just supplies the words; the reading that reread() does afterwards
  // is the refresh.
  reread(row, [](RdmClient&, const RdmDeviceId& id) { return qtText(id.uid + " read again"); });
}

void FixtureView::set(int row, RdmSetting setting, const QString& typed) {
  // The typed text is converted on capture, so the step owns its value and outlives the caller's
  // string.
  reread(row, [setting, value = typed.toStdString()](RdmClient& client, const RdmDeviceId& id) {
    const RdmReadBack back = setRdmParameter(client, id, setting, value);
    return qtText(id.uid + " " + rdmParameterWords(rdmSettingPid(setting)) + ": " + back.text);
  });
}

// set() takes text for every setting, so the switch is passed on as a word.
void FixtureView::identify(int row, bool on) {
  set(row, RdmSetting::identify, on ? "true" : "false");
}

void FixtureView::setLabel(int row, const QString& typed) {
  set(row, RdmSetting::label, typed);
}

void FixtureView::setPersonality(int row, const QString& typed) {
  set(row, RdmSetting::personality, typed);
}

void FixtureView::setStartAddress(int row, const QString& typed) {
  set(row, RdmSetting::startAddress, typed);
}

void FixtureView::ask(RdmSetting setting, const QString& what) {
  const int row = selectedRow();
  if (row < 0) return;
  const RdmResponder& r = responders_[static_cast<std::size_t>(row)];
  QString range;
  QString current;
  switch (setting) {
    case RdmSetting::startAddress:
      // The last start address at which the footprint still fits: with 512 slots and a footprint
      // of 16 it is 497, which covers 497 to 512.
      range = QString("1 to %1").arg(ChannelOutput::universeSize + 1 - r.info.footprint);
      current = QString::number(r.info.startAddress);
      break;
    case RdmSetting::personality:
      range = QString("1 to %1").arg(r.info.personalityCount);
      current = QString::number(r.info.personality);
      break;
    case RdmSetting::label:
      range = "at most 32 characters";
      current = qtText(r.label);
      break;
    case RdmSetting::identify:
      // Identify has its own two buttons and no value to type.
      return;
  }
  bool ok = false;
  const QString typed = QInputDialog::getText(
      this, what, qtText(r.uid) + ": " + what + " (" + range + "):", QLineEdit::Normal, current,
      &ok);
  // Cancelling leaves `ok` false and sends nothing. The range in the prompt is for the reader; the
  // text goes to set() as typed.
  if (ok) set(row, setting, typed);
}

void FixtureView::take(const Answer& a) {
  std::optional<std::size_t> row;
  for (std::size_t i = 0; i < responders_.size(); ++i) {
    if (responders_[i].uid != a.responder.uid) continue;
    // Overwritten in place, which keeps the match between list index and table row.
    responders_[i] = a.responder;
    row = i;
  }
  // Replaces this responder's devices in a copy of the host's rig; the other devices keep their
  // order.
  if (guarded([&] { host_.setRig(withResponder(host_.rig(), a.responder.uid, a.devices)); })) {
    window_.showRig();
  }
  // A listed responder needs only its own row written, which spares rebuilding the table and
  // sizing its columns.
  if (row) {
    showRow(*row);
  } else {
    fill();
  }
  say(a.said);
}

// The order has to match the headers set in the constructor. The list ends at Status; the last
// column, Overlap, belongs to showOverlaps().
QStringList FixtureView::cellsOf(std::size_t row) const {
  const RdmResponder& r = responders_[row];
  const Units& units = window_.units();
  QStringList subDevices;
  for (const RdmSubDevice& sub : r.subDevices) {
    subDevices << QString("#%1 at %2")
                      .arg(sub.number)
                      .arg(sub.hasStartAddress() ? units.channelText(sub.info.startAddress)
                                                 : QString("none"));
  }
  // The space goes in only when both parts have text, so a lone model or manufacturer has no stray
  // blank.
  const QString model = qtText(r.manufacturer) +
                        (r.manufacturer.empty() || r.model.empty() ? "" : " ") + qtText(r.model);
  // Identify has three forms: on, off, and blank when the responder gave no state.
  return {
      qtText(r.uid),
      qtText(r.label),
      model,
      personalityText(r),
      r.hasStartAddress() ? units.channelText(r.info.startAddress) : QString("none"),
      QString::number(r.info.footprint),
      slotNames(r),
      r.subDevices.empty() ? QString("none")
                           : QString("%1: %2").arg(r.subDevices.size()).arg(subDevices.join(", ")),
      r.identifying ? (*r.identifying ? "on" : "off") : "",
      joined(r.sensors),
      joined(r.status),
  };
}

void FixtureView::showOverlaps() {
  const std::vector<Span> spans = spansOf(responders_);
  std::vector<QStringList> overlaps(responders_.size());
  // Each pair is met from both sides, so both rows name the other device.
  for (const Span& mine : spans) {
    for (const Span& other : spans) {
      // A span is not compared with itself, which the name tells. Both ends count: 1 to 16 and 16
      // to 20 overlap on 16, while 1 to 16 and 17 to 20 do not.
      if (other.name == mine.name || other.last < mine.first || other.first > mine.last) continue;
      QStringList& named = overlaps[mine.responder];
      // Several spans of one responder can meet the same device, which is still named once.
      if (!named.contains(qtText(other.name))) named << qtText(other.name);
    }
  }
  const QIcon warning = style()->standardIcon(QStyle::SP_MessageBoxWarning);
  for (std::size_t i = 0; i < responders_.size(); ++i) {
    const QString text = overlaps[i].isEmpty() ? QString() : "overlaps " + overlaps[i].join(", ");
    QTableWidgetItem* item = table_->item(static_cast<int>(i), Overlap);
    // fill() creates no item for this column, so a new row gets one here; the table then owns it.
    if (!item) {
      item = new QTableWidgetItem;
      table_->setItem(static_cast<int>(i), Overlap, item);
    }
    // Leaves unchanged cells alone. A fresh item without an overlap stops here too, its text and
    // icon being empty already.
    if (item->text() == text) continue;
    item->setText(text);
    item->setIcon(text.isEmpty() ? QIcon() : warning);
  }
}

void FixtureView::showRow(std::size_t row) {
  const QStringList cells = cellsOf(row);
  for (int c = 0; c < cells.size(); ++c) {
    // Writes into existing items, so fill() must have made the row before.
    table_->item(static_cast<int>(row), c)->setText(cells[c]);
  }
  // Goes over the whole table, since a new start address or footprint can add or end overlaps in
  // other rows.
  showOverlaps();
  enableActions();
}

void FixtureView::fill() {
  const int picked = selectedRow();
  table_->setRowCount(static_cast<int>(responders_.size()));
  for (std::size_t i = 0; i < responders_.size(); ++i) {
    const QStringList cells = cellsOf(i);
    for (int c = 0; c < cells.size(); ++c) {
      // The table deletes the item it held in this cell and owns the new one.
      table_->setItem(static_cast<int>(i), c, new QTableWidgetItem(cells[c]));
    }
  }
  showOverlaps();
  table_->resizeColumnsToContents();
  // The selection is kept by row number and is restored only if the list still reaches that far.
  if (picked >= 0 && picked < table_->rowCount()) table_->selectRow(picked);
  enableActions();
}

}  // namespace kelvo::host::window
