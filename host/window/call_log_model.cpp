/*
 * Records the calls reported by two listeners in a ring and shows them as table rows. note fills a
 * record and starts the timer without telling the views; takeIn, run by the timer or called
 * directly, then moves first_ and shown_ and announces the rows that leave and those that come.
 * Names are kept once per member in called_, and a record holds the index, which memberAt gives to
 * the filter.
 */
#include "host/window/call_log_model.h"

#include <algorithm>

#include "host/window/message_names.h"

namespace kelvo::host::window {

CallLogModel::CallLogModel(Host& host, std::size_t capacity, QObject* parent)
    : QAbstractTableModel(parent),
      host_(host),
      capacity_(capacity),
      slots_(capacity + std::max<std::size_t>(capacity / 4, 1)) {
  // Address space only: the records are made as calls come.
  ring_.reserve(slots_);
  clock_.start();
  batch_.setSingleShot(true);
  batch_.setInterval(batchMs);
  connect(&batch_, &QTimer::timeout, this, [this] { takeIn(); });
  inListener_ =
      host.calls().addListener([this](const com::CallRecord& call) { note(false, call); });
  outListener_ =
      host.outgoing().addListener([this](const com::CallRecord& call) { note(true, call); });
}

// The host must outlive the model, which reaches both logs through it. Listeners left behind would
// call into a model that is gone.
CallLogModel::~CallLogModel() {
  host_.calls().removeListener(inListener_);
  host_.outgoing().removeListener(outListener_);
}

std::uint32_t CallLogModel::calledOf(const com::CallRecord& call) {
  const auto is = [&call](const Called& c) {
    return c.member == call.member && c.object == call.object;
  };
  // A plug-in mostly calls the same member over and over.
  if (lastCalled_ < called_.size() && is(called_[lastCalled_])) return lastCalled_;
  const auto found = std::find_if(called_.begin(), called_.end(), is);
  if (found != called_.end()) {
    lastCalled_ = static_cast<std::uint32_t>(found - called_.begin());
    return lastCalled_;
  }
  // The calls whose first argument is a message code.
  const bool message = (call.object == "IKelvoPlugin" && call.member == "MessageHandle") ||
                       (call.object == "Messages" && call.member == "Send");
  // Members are only ever appended, so a number once given keeps its meaning for the records and
  // for whoever stored it.
  called_.push_back({call.object, call.member, call.object + "." + call.member, message});
  lastCalled_ = static_cast<std::uint32_t>(called_.size() - 1);
  return lastCalled_;
}

void CallLogModel::note(bool intoPlugin, const com::CallRecord& call) {
  if (paused_) {
    ++skipped_;
    return;
  }
  // With the default capacity slots_ is 125000, so call 125000 takes the slot of call 0. Until the
  // ring is full, slot is at most its size, and one record is added when they are equal.
  const std::size_t slot = noted_ % slots_;
  if (slot == ring_.size()) ring_.emplace_back();
  // Assigned into the record there, whose storage serves again.
  Entry& e = ring_[slot];
  e.ms = clock_.elapsed();
  e.called = calledOf(call);
  e.intoPlugin = intoPlugin;
  e.outcome = call.outcome;
  e.args = call.args;
  e.result = call.result;
  e.error = call.error;
  ++noted_;
  // A running timer is left alone: restarting it at each call would put the batch off for as long
  // as calls keep coming.
  if (!batch_.isActive()) batch_.start();
}

void CallLogModel::takeIn() {
  batch_.stop();
  if (noted_ == shown_) return;
  // Of the rows and the calls come since, only the newest `capacity` stay.
  const std::size_t keepFrom = noted_ > capacity_ ? std::max(first_, noted_ - capacity_) : first_;
  // With capacity 100, first_ 0 and shown_ 100: at noted_ 130, keepFrom is 30, so 30 rows leave
  // and 30 come in at row 70. At noted_ 250, keepFrom is 150: all 100 rows leave, and calls 100 to
  // 149 are never shown.
  const std::size_t leaving = std::min(keepFrom, shown_) - first_;
  if (leaving > 0) {
    beginRemoveRows({}, 0, static_cast<int>(leaving) - 1);
    first_ += leaving;
    endRemoveRows();
  }
  // first_ has already moved by leaving, which is therefore added back. In the second case above
  // that makes 150 - 100 + 100 = 150, the calls never shown included.
  dropped_ += keepFrom - first_ + leaving;
  const std::size_t from = std::max(shown_, keepFrom);
  first_ = std::max(first_, keepFrom);
  shown_ = from;
  const auto row = static_cast<int>(shown_ - first_);
  beginInsertRows({}, row, row + static_cast<int>(noted_ - from) - 1);
  // Moved only between begin and end, so that rowCount still gives the old number while the
  // insertion is being announced.
  shown_ = noted_;
  endInsertRows();
}

void CallLogModel::clear() {
  beginResetModel();
  // called_ and the clock are left alone: the filter's answers per member stay valid, and times go
  // on from the model's start.
  first_ = shown_ = noted_ = 0;
  dropped_ = 0;
  skipped_ = 0;
  endResetModel();
}

int CallLogModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(shown_ - first_);
}

int CallLogModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ColumnCount;
}

const CallLogModel::Entry* CallLogModel::entryOf(int row) const {
  const std::size_t n = first_ + static_cast<std::size_t>(row);
  // The record of call n is overwritten when call n + slots_ is noted. With 125000 slots, call 0
  // can be read until noted_ reaches 125001.
  return noted_ - n > slots_ ? nullptr : &ring_[n % slots_];
}

int CallLogModel::memberAt(int row) const {
  const Entry* e = entryOf(row);
  return e ? static_cast<int>(e->called) : -1;
}

namespace {

// The first argument as the code and its name: "&9 Beat detected, &I4 1, &I4 120".
QString namedCode(const com::ArgRecord& first, const QString& args) {
  bool ok = false;
  const int code = QString::fromStdString(first.value()).toInt(&ok);
  if (!ok) return args;
  // The name replaces the text up to the first ", "; without one there is a single argument and
  // nothing to append.
  const qsizetype comma = args.indexOf(", ");
  return (first.byRef ? "&" : "") + codeAndName(code) + (comma < 0 ? QString() : args.mid(comma));
}

}  // namespace

QVariant CallLogModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || role != Qt::DisplayRole) return {};
  const Entry* e = entryOf(index.row());
  if (!e) return {};
  const Called& called = called_[e->called];
  switch (index.column()) {
    case Time:
      // The rest is padded to three digits: 12045 ms shows as 12.045.
      return QString("%1.%2").arg(e->ms / 1000).arg(e->ms % 1000, 3, 10, QChar('0'));
    case Direction:
      return e->intoPlugin ? "host -> plug-in" : "plug-in -> host";
    case Member:
      return QString::fromStdString(called.name);
    case Arguments: {
      const QString args = QString::fromStdString(com::CallLog::arguments(e->args));
      return called.carriesMessage && !e->args.empty() ? namedCode(e->args.front(), args) : args;
    }
    case Outcome:
      switch (e->outcome) {
        case com::CallRecord::Outcome::Returned:
          return QString::fromStdString("-> " + e->result.text());
        case com::CallRecord::Outcome::Failed:
          return QString::fromStdString("!! " + e->error);
        case com::CallRecord::Outcome::Pending:
          return "...";
      }
  }
  return {};
}

QVariant CallLogModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  static const char* const names[] = {"Time (s)", "Direction", "Member", "Arguments",
                                      "Result or error"};
  return section >= 0 && section < ColumnCount ? names[section] : QVariant();
}

}  // namespace kelvo::host::window
