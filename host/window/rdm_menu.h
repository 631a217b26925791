#pragma once

// The Rig menu's RDM entries, in builds with libola: "Discover fixtures on
// universe..." makes the rig from the responders olad discovers there,
// "Set start address by RDM..." sets a discovered fixture's DMX start
// address, which the rig then follows, and "Fixtures by RDM..." opens the
// fixture view on the universe (fixture_view.h). The numbers are typed as text, shown
// with the range they may take and checked whole (the start address
// against the footprint the fixture reports just before it is set), so a
// number out of range is refused, never cut. Each runs on a thread of its
// own while the window goes on, with its progress in the status bar; a
// failure says why in a box and leaves the rig as it was.

#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "host/host.h"
#include "host/window/rdm_job.h"

class QAction;

namespace kelvo::host::window {

class FixtureView;
class MainWindow;

class RdmMenu : public QObject {
 public:
  // `universe`: the one the rig came from, when it was discovered already
  // (--rig-rdm).
  RdmMenu(Host& host, MainWindow& window, std::uint16_t port,
          std::optional<std::uint32_t> universe = std::nullopt);
  // Waits for a discovery or a setting in progress.
  ~RdmMenu() override;
  RdmMenu(const RdmMenu&) = delete;
  RdmMenu& operator=(const RdmMenu&) = delete;

  // What the entries do once the user has answered their questions.
  void discover(std::uint32_t universe);
  // `device` counts from 0 in the rig; `typed` is the address as typed.
  void setStartAddress(std::size_t device, const QString& typed);
  bool busy() const { return job_.busy(); }
  // Opens the fixture view on the universe and reads its responders.
  FixtureView& showFixtures(std::uint32_t universe);

 private:
  // The universe the user types, checked whole; none when cancelled.
  std::optional<std::uint32_t> askUniverse(const QString& title);
  void askDiscover();
  void askStartAddress();
  // Runs `work` on the job's thread; `done` then runs on this thread with
  // its outcome, or the status bar and a box say what failed.
  template <typename Result>
  void run(const QString& doing, std::function<Result()> work, std::function<void(Result)> done);
  void post(std::function<void()> call);
  void showStatus(const QString& text);
  void finish();

  Host& host_;
  MainWindow& window_;
  std::uint16_t port_;
  std::optional<std::uint32_t> universe_;
  QAction* discover_;
  QAction* address_;
  QAction* fixtures_;
  QPointer<FixtureView> view_;
  RdmJob job_{*this};
};

}  // namespace kelvo::host::window
