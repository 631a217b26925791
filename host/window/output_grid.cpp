#include "host/window/output_grid.h"

#include <algorithm>

#include "host/window/cell_painter.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QRegion>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace kelvo::host::window {

OutputGrid::OutputGrid(Host& host, QWidget* parent)
    : QWidget(parent),
      host_(host),
      model_(host.output()),
      view_(new QTableView(this)),
      sources_(new QLabel(this)) {
  setObjectName("outputGrid");
  view_->setObjectName("grid");
  view_->setModel(&model_);
  view_->setItemDelegate(new CellPainter(view_));
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  const int cell = view_->fontMetrics().horizontalAdvance("255") + 8;
  view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view_->horizontalHeader()->setDefaultSectionSize(cell);
  view_->horizontalHeader()->setMinimumSectionSize(cell);
  view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 4);
  // Every column in sight: the universe's rows of 32 read across at once.
  view_->setMinimumWidth(
      cell * OutputModel::columns + view_->fontMetrics().horizontalAdvance("1024") + 12 +
      view_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * view_->frameWidth());
  sources_->setObjectName("sources");
  sources_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  sources_->setWordWrap(true);

  auto* legend = new QLabel(this);
  legend->setText(QString("Wins the channel: <span style='background:%1'>&nbsp;desk&nbsp;</span> "
                          "<span style='background:%2'>&nbsp;submaster&nbsp;</span> "
                          "<span style='background:%3'>&nbsp;plug-in stream&nbsp;</span>")
                      .arg(OutputModel::colourOf(ChannelOutput::Source::Desk).name(),
                           OutputModel::colourOf(ChannelOutput::Source::Submaster).name(),
                           OutputModel::colourOf(ChannelOutput::Source::Stream).name()));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(view_, 1);
  layout->addWidget(legend);
  layout->addWidget(sources_);

  frame_.setSingleShot(true);
  frame_.setInterval(frameMs);
  frame_.setTimerType(Qt::PreciseTimer);
  connect(&frame_, &QTimer::timeout, this, [this] { refresh(); });
  connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            if (current.isValid()) pick(OutputModel::channelAt(current));
          });
  host_.state().output.setChangeNotification([this] { noteChange(); });
  showSources();
}

OutputGrid::~OutputGrid() {
  host_.state().output.setChangeNotification({});
}

void OutputGrid::pick(int channel) {
  ChannelOutput::checkChannel(channel);
  picked_ = channel;
  showSources();
}

void OutputGrid::paintFrame() {
  frame_.stop();
  refresh();
}

void OutputGrid::refresh() {
  QElapsedTimer work;
  work.start();
  dirty_ = false;
  ++refreshes_;
  QRegion cells;
  for (const QModelIndex& cell : model_.refresh()) cells += view_->visualRect(cell);
  showSources();
  // The changed cells painted now, so that the frame's whole work is measured.
  if (!cells.isEmpty()) view_->viewport()->repaint(cells);
  const auto ms = static_cast<int>(work.elapsed());
  frame_.setInterval(std::max(frameMs, spacing * ms));
}

void OutputGrid::showSources() {
  const ChannelOutput& output = host_.output();
  const ChannelOutput::Levels l = output.levels(picked_);
  QString text = QString("Channel %1: output %2 from the %3 | desk %4")
                     .arg(picked_)
                     .arg(output.value(picked_))
                     .arg(OutputModel::nameOf(output.winner(picked_)))
                     .arg(l.desk);
  for (std::size_t i = 0; i < l.submasters.size(); ++i) {
    if (l.submasters[i]) text += QString(" | submaster %1: %2").arg(i + 1).arg(*l.submasters[i]);
  }
  for (const auto& plugin : host_.plugins()) {
    const int n = plugin->number();
    const auto own = output.stream(n, picked_);
    text += QString(" | %1 stream%2: %3")
                .arg(QString::fromStdString(plugin->shortName()),
                     l.activeStream == n ? " (active tool)" : "",
                     own ? QString::number(*own) : QString("-"));
  }
  if (output.master() != 255) text += QString(" | master %1").arg(output.master());
  if (output.blackout()) text += " | blackout";
  if (output.frozen()) text += " | frozen";
  sources_->setText(text);
}

}  // namespace kelvo::host::window
