#include "host/window/rdm_menu.h"

#include <QAction>
#include <QInputDialog>
#include <QMenu>
#include <QStatusBar>
#include <limits>

#include "host/dmx/rdm_discovery.h"
#include "host/state/channel_output.h"
#include "host/window/guarded.h"
#include "host/window/main_window.h"
#include "platform/com/error.h"

namespace kelvo::host::window {

namespace {

QString toQt(const std::string& s) {
  return QString::fromStdString(s);
}

// The devices discovery made: a UID as the id and a start address.
bool isDiscovered(const RigDevice& d) {
  return d.start > 0 && d.id.size() == 13 && d.id[4] == ':';
}

}  // namespace

RdmMenu::RdmMenu(Host& host, MainWindow& window, std::uint16_t port,
                 std::optional<std::uint32_t> universe)
    : host_(host),
      window_(window),
      port_(port),
      universe_(universe),
      discover_(window.rigMenu().addAction("D&iscover fixtures on universe...")),
      address_(window.rigMenu().addAction("Set start &address by RDM...")) {
  connect(discover_, &QAction::triggered, this, [this] { askDiscover(); });
  connect(address_, &QAction::triggered, this, [this] { askStartAddress(); });
  address_->setEnabled(universe_.has_value());
}

RdmMenu::~RdmMenu() {
  window_.rigMenu().removeAction(discover_);
  window_.rigMenu().removeAction(address_);
}

void RdmMenu::askDiscover() {
  bool ok = false;
  const int universe = QInputDialog::getInt(
      &window_, "Discover fixtures", "OLA universe:", static_cast<int>(universe_.value_or(1)), 0,
      std::numeric_limits<int>::max(), 1, &ok);
  if (ok) discover(static_cast<std::uint32_t>(universe));
}

void RdmMenu::askStartAddress() {
  QStringList names;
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
  const int address = QInputDialog::getInt(
      &window_, "Set start address", toQt("DMX start address of " + d.name + ":"), d.start, 1,
      ChannelOutput::universeSize + 1 - d.channelCount(), 1, &ok);
  if (ok) setStartAddress(row, address);
}

void RdmMenu::discover(std::uint32_t universe) {
  const std::uint16_t port = port_;
  run<Rig>(
      "RDM: discovering the responders on universe " + QString::number(universe),
      [this, port, universe] {
        return discoverRig(port, universe, [this](const std::string& step) {
          post([this, step] { showStatus(toQt("RDM: " + step)); });
        });
      },
      [this, universe](Rig rig) {
        const std::size_t count = rig.devices.size();
        if (!guarded([&] { host_.setRig(std::move(rig)); })) return;
        universe_ = universe;
        address_->setEnabled(true);
        window_.showRig();
        showStatus(QString("RDM: %1 fixtures discovered on universe %2").arg(count).arg(universe));
      });
}

void RdmMenu::setStartAddress(std::size_t device, int address) {
  if (!universe_ || device >= host_.rig().devices.size()) return;
  const std::string uid = host_.rig().devices[device].id;
  const std::uint16_t port = port_;
  const std::uint32_t universe = *universe_;
  run<int>(
      toQt("RDM: setting the start address of " + uid),
      [port, universe, uid, address] { return setRdmStartAddress(port, universe, uid, address); },
      [this, uid](int reported) {
        Rig rig = host_.rig();
        for (RigDevice& d : rig.devices) {
          if (d.id == uid) d.start = reported;
        }
        if (!guarded([&] { host_.setRig(std::move(rig)); })) return;
        window_.showRig();
        showStatus(toQt("RDM: " + uid + " starts at " + std::to_string(reported)));
      });
}

template <typename Result>
void RdmMenu::run(const QString& doing, std::function<Result()> work,
                  std::function<void(Result)> done) {
  if (busy()) return;
  if (job_.joinable()) job_.join();
  discover_->setEnabled(false);
  address_->setEnabled(false);
  finished_ = false;
  showStatus(doing);
  job_ = std::jthread([this, work = std::move(work), done = std::move(done)] {
    try {
      Result result = work();
      post([this, done, result = std::move(result)]() mutable {
        finish();
        done(std::move(result));
      });
    } catch (const com::Error& e) {
      post([this, e] {
        finish();
        showStatus("RDM: " + toQt(e.description()));
        guarded([&] { throw e; });
      });
    }
  });
}

void RdmMenu::post(std::function<void()> call) {
  QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

void RdmMenu::showStatus(const QString& message) {
  window_.statusBar()->showMessage(message);
}

void RdmMenu::finish() {
  finished_ = true;
  discover_->setEnabled(true);
  address_->setEnabled(universe_.has_value());
}

}  // namespace kelvo::host::window
