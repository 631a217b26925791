/*
 * Keeps two pictures of the output and answers the views from one of them. refresh() reads the
 * output into next_, lists the cells that differ from shown_, swaps the two and then signals the
 * changes. data() reads shown_ alone, so what a view draws between two refreshes belongs to one
 * moment, whatever is written to the output meanwhile.
 */
#include "host/window/output_model.h"

#include <QColor>

#include "host/window/units.h"

namespace kelvo::host::window {

OutputModel::OutputModel(const ChannelOutput& output, const Units& units, QObject* parent)
    : QAbstractTableModel(parent), output_(output), units_(units) {
  // Gives shown_ a first picture before a view can ask for data.
  refresh();
  // A change of units alters texts, not levels, so no new picture is taken. The column headers are
  // plain offsets and need no signal.
  connect(&units, &Units::changed, this, [this] {
    emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
    emit dataChanged(index(0, 0), index(rowCount() - 1, columns - 1));
  });
}

// A valid parent is a cell, and cells of a table have no children, hence 0. The 1024 channels make
// 1024 / 32 = 32 rows.
int OutputModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ChannelOutput::channelCount / columns;
}

int OutputModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : columns;
}

QColor OutputModel::colourOf(ChannelOutput::Source source) {
  switch (source) {
    case ChannelOutput::Source::Desk:
      return QColor(0xcf, 0xe2, 0xff);
    case ChannelOutput::Source::Submaster:
      return QColor(0xd4, 0xf2, 0xc9);
    case ChannelOutput::Source::Stream:
      return QColor(0xff, 0xdd, 0xb0);
    case ChannelOutput::Source::Console:
      return QColor(0xe8, 0xd4, 0xf7);
    case ChannelOutput::Source::None:
      break;
  }
  return QColor(Qt::white);
}

QString OutputModel::nameOf(ChannelOutput::Source source) {
  switch (source) {
    case ChannelOutput::Source::Desk:
      return "desk";
    case ChannelOutput::Source::Submaster:
      return "submaster";
    case ChannelOutput::Source::Stream:
      return "plug-in stream";
    case ChannelOutput::Source::Console:
      return "console";
    case ChannelOutput::Source::None:
      break;
  }
  return "nothing";
}

QVariant OutputModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int channel = channelAt(index);
  const std::uint8_t value = shown_.values[slot(index)];
  const ChannelOutput::Source source = shown_.sources[slot(index)];
  switch (role) {
    case Qt::DisplayRole:
      return value;
    case Qt::BackgroundRole:
      return colourOf(source);
    case Qt::ForegroundRole:
      // Fixed, because the backgrounds from colourOf() are all light and a dark theme's own text
      // colour would be hard to read on them.
      return QColor(Qt::black);
    case Qt::TextAlignmentRole:
      return int(Qt::AlignCenter);
    case Qt::ToolTipRole:
      if (source == ChannelOutput::Source::None) {
        return QString("Channel %1: no source sets it").arg(units_.channelText(channel));
      }
      return QString("Channel %1: %2 from the %3")
          .arg(units_.channelText(channel), units_.levelText(value), nameOf(source));
    default:
      return {};
  }
}

QVariant OutputModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  // A row is headed by its first channel and a column by what to add to it: row 3 starts at 3 * 32
  // + 1 = 97, so its column +5 is channel 102.
  if (orientation == Qt::Vertical) return units_.channelText(section * columns + 1);
  return QString("+%1").arg(section);
}

const std::vector<QModelIndex>& OutputModel::refresh() {
  output_.picture(next_);
  changed_.clear();
  for (std::size_t i = 0; i < next_.values.size(); ++i) {
    // The source counts as well as the value: a channel taken over at the same level still needs
    // its new colour.
    if (next_.values[i] == shown_.values[i] && next_.sources[i] == shown_.sources[i]) continue;
    const int at = static_cast<int>(i);
    // Slot 70 (channel 71) is row 70 / 32 = 2, column 70 % 32 = 6.
    changed_.push_back(index(at / columns, at % columns));
  }
  // Swapped before the signals go out, since a view may call data() while handling them and must
  // find the new picture.
  std::swap(shown_, next_);
  // Cell by cell while few changed: a view repaints a single changed cell,
  // but the whole of its viewport for a range, which is cheaper than many
  // cells one by one.
  if (changed_.size() <= fewCells) {
    for (const QModelIndex& cell : changed_) emit dataChanged(cell, cell);
  } else {
    // The loop filled changed_ in rising order, so its first and last entries bound the rows.
    // Neither is missing here, as this branch has more than fewCells entries.
    emit dataChanged(index(changed_.front().row(), 0), index(changed_.back().row(), columns - 1));
  }
  // The list is a member that the next refresh() overwrites; a caller who needs it longer must
  // copy it.
  return changed_;
}

}  // namespace kelvo::host::window
