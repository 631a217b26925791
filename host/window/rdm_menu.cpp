/*
 * Adds the RDM entries to the window's Rig menu and takes each request along one path: questions
 * are asked on the window's thread, the work goes to the single RdmJob, and its result comes back
 * here to be put into the host's rig. The entries share universe_, which the start address is sent
 * on; it changes when a discovered rig is accepted or a fixture view is opened. run() is the gate:
 * it drops a request made while another is in progress.
 */
#include "host/window/rdm_menu.h"

#include <QAction>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <algorithm>
#include <limits>

#include "host/dmx/rdm_discovery.h"
#include "host/dmx/rdm_setting.h"
#include "host/state/channel_output.h"
#include "host/window/fixture_view.h"
#include "host/window/guarded.h"
#include "host/window/main_window.h"
#include "platform/com/error.h"

namespace kelvo::host::window {

namespace {

QString toQt(const std::string& s) {
  return QString::fromStdString(s);
}

// The devices discovery made with a start address: a responder's or its
// sub-device's id.
bool isDiscovered(const RigDevice& d) {
  return d.start > 0 && readRdmDeviceId(d.id).has_value();
}

}  // namespace

RdmMenu::RdmMenu(Host& host, MainWindow& window, std::uint16_t port,
                 std::optional<std::uint32_t> universe)
    : host_(host),
      window_(window),
      port_(port),
      universe_(universe),
      discover_(window.rigMenu().addAction("D&iscover fixtures on universe...")),
      address_(window.rigMenu().addAction("Set start &address by RDM...")),
      fixtures_(window.rigMenu().addAction("&Fixtures by RDM...")) {
  connect(discover_, &QAction::triggered, this, [this] { askDiscover(); });
  connect(fixtures_, &QAction::triggered, this, [this] {
    if (const auto universe = universe_ ? universe_ : askUniverse("Fixtures by RDM")) {
      showFixtures(*universe);
    }
  });
  connect(address_, &QAction::triggered, this, [this] { askStartAddress(); });
  // An address needs a universe to be sent on, so without one from the caller this entry stays off
  // until a discovery or the fixture view supplies it.
  address_->setEnabled(universe_.has_value());
}

// The QPointer is null when the view is gone already, and deleting null does nothing. job_ is
// declared last and so destroyed first: its thread is joined while the other members still exist.
RdmMenu::~RdmMenu() {
  delete view_.data();
  window_.rigMenu().removeAction(discover_);
  window_.rigMenu().removeAction(address_);
  window_.rigMenu().removeAction(fixtures_);
}

std::optional<std::uint32_t> RdmMenu::askUniverse(const QString& title) {
  constexpr long long lastUniverse = std::numeric_limits<std::uint32_t>::max();
  bool ok = false;
  const QString typed =
      QInputDialog::getText(&window_, title, QString("OLA universe (0 to %1):").arg(lastUniverse),
                            QLineEdit::Normal, QString::number(universe_.value_or(1)), &ok);
  if (!ok) return std::nullopt;
  // Stays empty when the number is refused, so callers treat that like Cancel. The range is
  // checked before the cast: 4294967296 is refused instead of wrapping to universe 0.
  std::optional<std::uint32_t> universe;
  guarded([&] {
    try {
      universe = static_cast<std::uint32_t>(
          typedRdmNumber("an OLA universe", typed.toStdString(), 0, lastUniverse));
    } catch (const RdmRequestError& e) {
      throw com::Error(com::codes::hostError, e.what());
    }
  });
  return universe;
}

void RdmMenu::askDiscover() {
  if (const auto universe = askUniverse("Discover fixtures")) discover(*universe);
}

FixtureView& RdmMenu::showFixtures(std::uint32_t universe) {
  // Deleting a view of another universe clears the QPointer, which makes the next line create the
  // new one.
  if (view_ && view_->universe() != universe) delete view_.data();
  if (!view_) view_ = new FixtureView(host_, window_, port_, universe);
  universe_ = universe;
  // The Fixtures entry is not switched off during a job, so this can run while one is in progress;
  // the address entry must then wait for finish().
  address_->setEnabled(!busy());
  view_->show();
  view_->raise();
  view_->rediscover();
  return *view_;
}

void RdmMenu::askStartAddress() {
  QStringList names;
  // Rig index of each name in the list. The two counts part once a device is skipped: with only
  // rig devices 0 and 2 listed, the second name stands for 2.
  std::vector<std::size_t> rows;
  const auto& devices = host_.rig().devices;
  for (std::size_t i = 0; i < devices.size(); ++i) {
    if (!isDiscovered(devices[i])) continue;
    names << toQt(devices[i].name + " (" + devices[i].id + ", " + std::to_string(devices[i].start) +
                  ")");
    rows.push_back(i);
  }
  if (rows.empty()) {
    guarded([] {
      throw com::Error(com::codes::hostError, "the rig has no discovered fixture with an address");
    });
    return;
  }
  bool ok = false;
  const QString picked =
      QInputDialog::getItem(&window_, "Set start address", "Fixture:", names, 0, false, &ok);
  if (!ok) return;
  const std::size_t row = rows[static_cast<std::size_t>(names.indexOf(picked))];
  const RigDevice& d = devices[row];
  // The highest start still leaves room for the whole footprint: with 4 channels in a universe of
  // 512 it is 512 + 1 - 4 = 509, which takes 509 to 512.
  const QString typed = QInputDialog::getText(
      &window_, "Set start address",
      toQt("DMX start address of " + d.name + " (1 to " +
           std::to_string(ChannelOutput::universeSize + 1 - d.channelCount()) + "):"),
      QLineEdit::Normal, QString::number(d.start), &ok);
  if (ok) setStartAddress(row, typed);
}

void RdmMenu::discover(std::uint32_t universe) {
  const std::uint16_t port = port_;
  run<Rig>(
      "RDM: discovering the responders on universe " + QString::number(universe),
      [this, port, universe] {
        return discoverRig(port, universe, [this](const std::string& step) {
          // Progress is reported from the job's thread, and widgets may be touched only on the
          // window's, hence the detour through post().
          post([this, step] { showStatus(toQt("RDM: " + step)); });
        });
      },
      [this, universe](Rig rig) {
        // Both counts are taken before the rig is moved away below.
        const std::size_t count = rig.devices.size();
        // A sub-device's device comes after its responder's.
        const auto responders =
            std::count_if(rig.devices.begin(), rig.devices.end(), [](const RigDevice& d) {
              const auto id = readRdmDeviceId(d.id);
              return id && id->subDevice == 0;
            });
        // A rig the host refuses leaves universe_ as it was, so it still belongs to the rig in
        // use.
        if (!guarded([&] { host_.setRig(std::move(rig)); })) return;
        universe_ = universe;
        address_->setEnabled(true);
        window_.showRig();
        showStatus(QString("RDM: %1 devices of %2 responders discovered on universe %3")
                       .arg(count)
                       .arg(responders)
                       .arg(universe));
      });
}

void RdmMenu::setStartAddress(std::size_t device, const QString& typed) {
  if (!universe_ || device >= host_.rig().devices.size()) return;
  // The device is remembered by id, not by index, because the rig may be replaced while the
  // request runs.
  const std::string uid = host_.rig().devices[device].id;
  const std::uint16_t port = port_;
  const std::uint32_t universe = *universe_;
  run<RdmReadBack>(
      toQt("RDM: setting the start address of " + uid),
      [port, universe, uid, address = typed.toStdString()] {
        const auto device = readRdmDeviceId(uid);
        if (!device) {
          throw com::Error(com::codes::hostError, uid + " is not a responder discovered by RDM");
        }
        return setRdmParameter(port, universe, *device, RdmSetting::startAddress, address);
      },
      [this, uid](const RdmReadBack& reported) {
        // Works on a copy of the rig as it is now and takes the address the device reported, not
        // the one typed. When no device has the id any more, no address changes.
        Rig rig = host_.rig();
        for (RigDevice& d : rig.devices) {
          if (d.id == uid) d.start = static_cast<int>(reported.number);
        }
        if (!guarded([&] { host_.setRig(std::move(rig)); })) return;
        window_.showRig();
        showStatus(toQt("RDM: " + uid + " starts at " + reported.text));
      });
}

template <typename Result>
void RdmMenu::run(const QString& doing, std::function<Result()> work,
                  std::function<void(Result)> done) {
  // Checked before the entries are switched off: they come back on only through finish(), which a
  // refused job would never reach.
  if (busy()) return;
  discover_->setEnabled(false);
  address_->setEnabled(false);
  showStatus(doing);
  job_.run<Result>(
      std::move(work),
      [this, done = std::move(done)](Result result) {
        // Comes before done(), which may then switch the address entry on for a universe just
        // discovered.
        finish();
        done(std::move(result));
      },
      [this](const QString& why) {
        finish();
        showStatus("RDM: " + why);
        // Thrown again on this thread so that guarded() reports it like any other failed step.
        guarded([&] { throw com::Error(com::codes::hostError, why.toStdString()); });
      });
}

void RdmMenu::post(std::function<void()> call) {
  QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

void RdmMenu::showStatus(const QString& message) {
  window_.statusBar()->showMessage(message);
}

void RdmMenu::finish() {
  discover_->setEnabled(true);
  address_->setEnabled(universe_.has_value());
}

}  // namespace kelvo::host::window
