#pragma once

// Every call across the plug-in boundary, both directions, as rows of
// time, direction, member, arguments and result or error. The model
// listens to both call logs of the host; calls are taken in batches on a
// short timer (so a plug-in writing thousands of channels a second costs
// one insertion a batch), and only the newest `capacity` are kept: the
// rest are counted as dropped. While paused, calls are counted, not kept.

#include <QAbstractTableModel>
#include <QElapsedTimer>
#include <QTimer>
#include <cstddef>
#include <deque>

#include "host/host.h"

namespace kelvo::host::window {

class CallLogModel : public QAbstractTableModel {
 public:
  static constexpr std::size_t defaultCapacity = 100000;
  static constexpr int batchMs = 50;
  enum Column { Time, Direction, Member, Arguments, Outcome, ColumnCount };

  explicit CallLogModel(Host& host, std::size_t capacity = defaultCapacity,
                        QObject* parent = nullptr);
  ~CallLogModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // Takes the calls that ended since the last batch into the rows now.
  void takeIn();
  void setPaused(bool paused) { paused_ = paused; }
  bool paused() const { return paused_; }
  // Empties the rows and the counts.
  void clear();
  std::size_t dropped() const { return dropped_; }
  std::size_t skipped() const { return skipped_; }

 private:
  struct Entry {
    qint64 ms;        // since the model began
    bool intoPlugin;  // a call of the host into a plug-in
    com::CallRecord call;
  };

  void note(bool intoPlugin, const com::CallRecord& call);

  Host& host_;
  std::size_t capacity_;
  std::deque<Entry> rows_;
  std::deque<Entry> pending_;
  std::size_t dropped_ = 0;
  std::size_t skipped_ = 0;
  bool paused_ = false;
  QElapsedTimer clock_;
  QTimer batch_;
  std::size_t inListener_;
  std::size_t outListener_;
};

}  // namespace kelvo::host::window
