#include "host/window/call_log_model.h"

#include "host/window/message_names.h"

namespace kelvo::host::window {

CallLogModel::CallLogModel(Host& host, std::size_t capacity, QObject* parent)
    : QAbstractTableModel(parent), host_(host), capacity_(capacity) {
  clock_.start();
  batch_.setSingleShot(true);
  batch_.setInterval(batchMs);
  connect(&batch_, &QTimer::timeout, this, [this] { takeIn(); });
  inListener_ =
      host.calls().addListener([this](const com::CallRecord& call) { note(false, call); });
  outListener_ =
      host.outgoing().addListener([this](const com::CallRecord& call) { note(true, call); });
}

CallLogModel::~CallLogModel() {
  host_.calls().removeListener(inListener_);
  host_.outgoing().removeListener(outListener_);
}

void CallLogModel::note(bool intoPlugin, const com::CallRecord& call) {
  if (paused_) {
    ++skipped_;
    return;
  }
  // Of a batch longer than the rows kept only its newest calls could stay.
  if (pending_.size() == capacity_) {
    pending_.pop_front();
    ++dropped_;
  }
  pending_.push_back({clock_.elapsed(), intoPlugin, call});
  if (!batch_.isActive()) batch_.start();
}

void CallLogModel::takeIn() {
  batch_.stop();
  if (pending_.empty()) return;
  const std::size_t after = rows_.size() + pending_.size();
  if (after > capacity_) {
    const std::size_t drop = std::min(after - capacity_, rows_.size());
    beginRemoveRows({}, 0, static_cast<int>(drop) - 1);
    rows_.erase(rows_.begin(), rows_.begin() + static_cast<std::ptrdiff_t>(drop));
    endRemoveRows();
    dropped_ += drop;
  }
  const int first = static_cast<int>(rows_.size());
  beginInsertRows({}, first, first + static_cast<int>(pending_.size()) - 1);
  for (Entry& e : pending_) rows_.push_back(std::move(e));
  endInsertRows();
  pending_.clear();
}

void CallLogModel::clear() {
  beginResetModel();
  rows_.clear();
  pending_.clear();
  dropped_ = 0;
  skipped_ = 0;
  endResetModel();
}

int CallLogModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int CallLogModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ColumnCount;
}

namespace {

// The calls whose first argument is a message code.
bool carriesMessage(const com::CallRecord& call) {
  return !call.args.empty() && ((call.object == "IKelvoPlugin" && call.member == "MessageHandle") ||
                                (call.object == "Messages" && call.member == "Send"));
}

// The first argument as the code and its name: "&9 Beat detected, &I4 1, &I4 120".
QString namedCode(const com::CallRecord& call, const QString& args) {
  bool ok = false;
  const int code = QString::fromStdString(call.args.front().value()).toInt(&ok);
  if (!ok) return args;
  const qsizetype comma = args.indexOf(", ");
  return (call.args.front().byRef ? "&" : "") + codeAndName(code) +
         (comma < 0 ? QString() : args.mid(comma));
}

}  // namespace

QVariant CallLogModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || role != Qt::DisplayRole) return {};
  const Entry& e = rows_[static_cast<std::size_t>(index.row())];
  switch (index.column()) {
    case Time:
      return QString("%1.%2").arg(e.ms / 1000).arg(e.ms % 1000, 3, 10, QChar('0'));
    case Direction:
      return e.intoPlugin ? "host -> plug-in" : "plug-in -> host";
    case Member:
      return QString::fromStdString(e.call.object + "." + e.call.member);
    case Arguments: {
      // The signature's arguments: what stands between its parentheses.
      const std::string signature = com::CallLog::signature(e.call);
      const std::size_t open = e.call.object.size() + e.call.member.size() + 1;
      const QString args =
          QString::fromStdString(signature.substr(open + 1, signature.size() - open - 2));
      return carriesMessage(e.call) ? namedCode(e.call, args) : args;
    }
    case Outcome:
      switch (e.call.outcome) {
        case com::CallRecord::Outcome::Returned:
          return QString::fromStdString("-> " + e.call.result.text());
        case com::CallRecord::Outcome::Failed:
          return QString::fromStdString("!! " + e.call.error);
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
