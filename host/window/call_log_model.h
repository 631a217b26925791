#pragma once

// Every call across the plug-in boundary, both directions, as rows of
// time, direction, member, arguments and result or error. The model
// listens to both call logs of the host; calls are taken in batches on a
// short timer (so a plug-in writing thousands of channels a second costs
// one insertion a batch), and only the newest `capacity` are kept: the
// rest are counted as dropped. While paused, calls are counted, not kept.
//
// The calls are held in a ring of records that are reused, so that taking
// a call allocates nothing once the ring has been round, and a batch moves
// no record: rows and the calls still to come are both ranges of the ring.
// The ring holds a quarter more than the rows kept; when more calls than
// that come within one batch, the oldest rows' records are reused before
// the batch drops those rows, and until then those rows show empty.

#include <QAbstractTableModel>
#include <QElapsedTimer>
#include <QTimer>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/host.h"

namespace kelvo::host::window {

class CallLogModel : public QAbstractTableModel {
 public:
  static constexpr std::size_t defaultCapacity = 100000;
  static constexpr int batchMs = 100;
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
  // The member the row's call was made on, numbered as calls came (the
  // filter's key), or -1 for a row whose record has been reused.
  int memberAt(int row) const;
  int members() const { return static_cast<int>(called_.size()); }
  // "Object.Member" of a member so numbered.
  QString memberName(int member) const { return QString::fromStdString(called_.at(member).name); }

 private:
  // A member called, with what it takes to show it.
  struct Called {
    std::string object;
    std::string member;
    std::string name;  // "Object.Member"
    bool carriesMessage;
  };
  // A call as the rows keep it: the record less its names.
  struct Entry {
    qint64 ms;  // since the model began
    std::uint32_t called;
    bool intoPlugin;  // a call of the host into a plug-in
    com::CallRecord::Outcome outcome;
    std::vector<com::ArgRecord> args;
    com::ResultRecord result;
    std::string error;
  };

  void note(bool intoPlugin, const com::CallRecord& call);
  std::uint32_t calledOf(const com::CallRecord& call);
  // The row's entry, or null when its record has been reused.
  const Entry* entryOf(int row) const;

  Host& host_;
  std::size_t capacity_;
  std::size_t slots_;  // the ring's size
  std::vector<Entry> ring_;
  std::vector<Called> called_;
  std::uint32_t lastCalled_ = 0;
  // Calls are numbered from 0 as they are taken; the call numbered n sits
  // in ring_[n % slots_]. Rows are the calls [first_, shown_), and those
  // [shown_, noted_) wait for the next batch.
  std::size_t first_ = 0;
  std::size_t shown_ = 0;
  std::size_t noted_ = 0;
  std::size_t dropped_ = 0;
  std::size_t skipped_ = 0;
  bool paused_ = false;
  QElapsedTimer clock_;
  QTimer batch_;
  std::size_t inListener_;
  std::size_t outListener_;
};

}  // namespace kelvo::host::window
