/*
 * Fills a table with one row for each of the host's plug-ins. update() runs once from the
 * constructor and then on a one-second timer; it reads each plug-in's running count of writes,
 * shows the increase since the last reading as a rate and keeps the counts for the next one.
 */
#include "host/window/stream_panel.h"

#include <QTableWidget>
#include <QVBoxLayout>

#include "host/window/read_only_table.h"

namespace kelvo::host::window {

StreamPanel::StreamPanel(Host& host, QWidget* parent)
    : QWidget(parent), host_(host), table_(new QTableWidget(this)) {
  setObjectName("streams");
  table_->setObjectName("streamTable");
  makeReadOnlyTable(*table_, {"Plug-in", "Active tool", "Writes/s", "Used channels", "Last channel",
                              "Last value"});
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_);
  connect(&tick_, &QTimer::timeout, this, [this] { update(1.0); });
  tick_.start(1000);
  update(1.0);
}

void StreamPanel::update(double seconds) {
  const ChannelOutput& output = host_.output();
  const auto& plugins = host_.plugins();
  table_->setRowCount(static_cast<int>(plugins.size()));
  std::map<int, std::uint64_t> writes;
  int row = 0;
  for (const auto& plugin : plugins) {
    const int n = plugin->number();
    const auto stats = output.streamStats(n).value_or(ChannelOutput::StreamStats{});
    writes[n] = stats.writes;
    const auto before = writes_.find(n);
    // A count of 1500 and then 1950 one second later shows 450; without an earlier reading the
    // whole count is fresh.
    const std::uint64_t fresh = stats.writes - (before == writes_.end() ? 0 : before->second);
    const QStringList cells{QString::fromStdString(plugin->shortName()) + QString(" (%1)").arg(n),
                            output.activeStream() == n ? "yes" : "no",
                            QString::number(static_cast<double>(fresh) / seconds, 'f', 0),
                            QString::number(output.streamChannels(n)),
                            QString::number(stats.lastChannel),
                            QString::number(stats.lastValue)};
    for (int c = 0; c < cells.size(); ++c) {
      // Items are made once and then reused; the table owns them.
      auto* item = table_->item(row, c);
      if (!item) table_->setItem(row, c, item = new QTableWidgetItem);
      item->setText(cells[c]);
    }
    ++row;
  }
  // Replaced whole, so plug-ins no longer listed drop out.
  writes_ = std::move(writes);
}

}  // namespace kelvo::host::window
