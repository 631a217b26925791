#pragma once

// The output universe as a table of 32 rows of 32 channels: each cell shows
// the channel's value, coloured by the source that wins it (desk,
// submaster or plug-in stream). The cells show a picture of the output
// taken by refresh(), which the grid calls at screen rate, not per write;
// it tells the views of each cell that changed since the last picture.
// Tooltips and the rows' first channels are in the user's units.

#include <QAbstractTableModel>
#include <array>
#include <cstdint>
#include <vector>

#include "host/state/channel_output.h"

namespace kelvo::host::window {

class Units;

class OutputModel : public QAbstractTableModel {
 public:
  static constexpr int columns = 32;
  // Up to this many changed cells are told of one by one, more as a range:
  // painting the whole grid costs about what painting this many cells does.
  static constexpr std::size_t fewCells = 192;

  OutputModel(const ChannelOutput& output, const Units& units, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The channel (1..1024) a cell shows.
  static int channelAt(const QModelIndex& index) {
    return index.row() * columns + index.column() + 1;
  }
  static QColor colourOf(ChannelOutput::Source source);
  static QString nameOf(ChannelOutput::Source source);

  // Takes a new picture; answers the cells that changed since the last
  // (more than fewCells are told of as one range of rows).
  const std::vector<QModelIndex>& refresh();

 private:
  std::size_t slot(const QModelIndex& index) const {
    return static_cast<std::size_t>(channelAt(index) - 1);
  }

  const ChannelOutput& output_;
  const Units& units_;
  ChannelOutput::Picture shown_;
  ChannelOutput::Picture next_;
  std::vector<QModelIndex> changed_;
};

}  // namespace kelvo::host::window
