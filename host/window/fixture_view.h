#pragma once

// The fixture view (Rig > Fixtures by RDM...): every responder olad
// discovers on one universe, a row each, with its UID, label, manufacturer
// and model, personality (n of m and its name), start address (in the
// window's channel units), footprint, slot names, sub-devices, whether it
// identifies, its sensors' values and its status messages; a fixture whose channels overlap
// another's is marked with a warning that names the other. Its actions work on the selected
// fixture: identify on and off, set its label, personality or start address, read it again;
// Rediscover reads them all. Each action sets by RDM, reads the fixture again and shows its answer
// in the answer line (a refusal with its reason); the rig follows the fixture at once, so a new
// personality's footprint reaches the grid without a rediscovery. Every request runs on a thread of
// its own while the window goes on.

#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

#include "host/dmx/rdm_responder.h"
#include "host/dmx/rdm_setting.h"
#include "host/host.h"
#include "host/window/rdm_job.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace kelvo::host::window {

class MainWindow;

class FixtureView : public QWidget {
 public:
  FixtureView(Host& host, MainWindow& window, std::uint16_t port, std::uint32_t universe);

  enum Column {
    Uid,
    Label,
    Model,
    Personality,
    Start,
    Footprint,
    Slots,
    SubDevices,
    Identify,
    Sensors,
    Status,
    Overlap,
    columnCount
  };

  std::uint32_t universe() const { return universe_; }
  // Reads every responder again, and the rig becomes theirs.
  void rediscover();
  // The actions on a fixture (`row` counts from 0); the values as typed.
  void refresh(int row);
  void identify(int row, bool on);
  void setLabel(int row, const QString& typed);
  void setPersonality(int row, const QString& typed);
  void setStartAddress(int row, const QString& typed);
  bool busy() const { return job_.busy(); }

  QTableWidget& table() { return *table_; }
  // The last answer: what a fixture reported, or why it did not.
  QString answer() const;

 private:
  struct Answer {
    RdmResponder responder;
    std::vector<RigDevice> devices;
    QString said;
  };
  void set(int row, RdmSetting setting, const QString& typed);
  void ask(RdmSetting setting, const QString& what);
  void reread(int row, std::function<QString(RdmClient&, const RdmDeviceId&)> step);
  void take(const Answer& answer);
  // Every row made afresh and sized to its contents.
  void fill();
  // One row's cells given their new texts, the overlaps of all told again.
  void showRow(std::size_t row);
  QStringList cellsOf(std::size_t row) const;
  void showOverlaps();
  int selectedRow() const;
  void say(const QString& text);
  void enableActions();

  Host& host_;
  MainWindow& window_;
  std::uint16_t port_;
  std::uint32_t universe_;
  std::vector<RdmResponder> responders_;
  QTableWidget* table_;
  QLabel* answer_;
  std::vector<QPushButton*> actions_;
  RdmJob job_;
};

}  // namespace kelvo::host::window
