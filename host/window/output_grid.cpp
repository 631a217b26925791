/*
 * Ties the output, the table model and the view into one repaint loop. A change notification
 * starts the single-shot frame timer; its timeout runs refresh(), which has the model compare
 * pictures, repaints the changed cells at once and sets the next interval from the time that took.
 * The line of sources below runs on a slower timer of its own. A cell made current in the view, by
 * mouse or key, reaches pick() through the selection model, and picked_ decides whose sources are
 * written.
 */
#include "host/window/output_grid.h"

#include <algorithm>

#include "host/window/cell_painter.h"
#include "host/window/channel_line.h"
#include "host/window/units.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QRegion>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace kelvo::host::window {

OutputGrid::OutputGrid(Host& host, const Units& units, QWidget* parent)
    : QWidget(parent),
      host_(host),
      units_(units),
      model_(host.output(), units),
      view_(new QTableView(this)),
      sources_(new QLabel(this)) {
  setObjectName("outputGrid");
  view_->setObjectName("grid");
  view_->setModel(&model_);
  // A view does not take ownership of its delegate, so the painter is given the view as its
  // parent.
  view_->setItemDelegate(new CellPainter(units, view_));
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab leaves the grid for the next panel; Ctrl+Tab moves within it.
  view_->setTabKeyNavigation(false);
  view_->installEventFilter(this);
  view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  fitCells();
  view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 4);
  sources_->setObjectName("sources");
  sources_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  sources_->setWordWrap(true);

  auto* legend = new QLabel(this);
  legend->setText(QString("Wins the channel: <span style='background:%1'>&nbsp;desk&nbsp;</span> "
                          "<span style='background:%2'>&nbsp;submaster&nbsp;</span> "
                          "<span style='background:%3'>&nbsp;plug-in stream&nbsp;</span> "
                          "<span style='background:%4'>&nbsp;console&nbsp;</span>")
                      .arg(OutputModel::colourOf(ChannelOutput::Source::Desk).name(),
                           OutputModel::colourOf(ChannelOutput::Source::Submaster).name(),
                           OutputModel::colourOf(ChannelOutput::Source::Stream).name(),
                           OutputModel::colourOf(ChannelOutput::Source::Console).name()));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(view_, 1);
  layout->addWidget(legend);
  layout->addWidget(sources_);

  // Single shot, so no timer runs while the output stands still: noteChange() starts it again
  // after a frame.
  frame_.setSingleShot(true);
  frame_.setInterval(frameMs);
  frame_.setTimerType(Qt::PreciseTimer);
  connect(&frame_, &QTimer::timeout, this, [this] { refresh(); });
  sourcesTick_.setSingleShot(true);
  sourcesTick_.setInterval(sourcesMs);
  // A single-shot timer is already inactive when its timeout arrives, so followSources() shows the
  // line here and starts the next interval.
  connect(&sourcesTick_, &QTimer::timeout, this, [this] {
    if (!sourcesDue_) return;
    sourcesDue_ = false;
    followSources();
  });
  // Connected after setModel(), which gives the view a new selection model; a connection made
  // earlier would hang on the old one.
  connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            if (current.isValid()) pick(OutputModel::channelAt(current));
          });
  host_.state().output.setChangeNotification(this, [this] { noteChange(); });
  // Level texts differ in width between units, so the columns are fitted again before the cells
  // and the sources line are redrawn.
  connect(&units, &Units::changed, this, [this] {
    fitCells();
    view_->viewport()->update();
    showSources();
  });
  showSources();
}

OutputGrid::~OutputGrid() {
  // The output holds a callback that captures this grid, so it is replaced by an empty one before
  // the grid goes.
  host_.state().output.setChangeNotification(this, {});
}

// The columns share the width; below the width of the widest level in the
// user's units, or of the widest column header ("+31", which is wider than
// a hex level), the grid scrolls instead.
void OutputGrid::fitCells() {
  // Every level is measured, as the widest text depends on both the unit and the font, not on the
  // highest number.
  int widest = 0;
  for (int v = 0; v <= 255; ++v) {
    widest = std::max(widest, view_->fontMetrics().horizontalAdvance(units_.levelText(v)) + 6);
  }
  QHeaderView& header = *view_->horizontalHeader();
  const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
  for (int column = 0; column < model_.columnCount(); ++column) {
    const QString text = model_.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    widest = std::max(widest, header.fontMetrics().horizontalAdvance(text) + 2 * margin + 2);
  }
  header.setMinimumSectionSize(widest);
}

// Ctrl+Tab and Ctrl+Shift+Tab (which Qt delivers as Backtab) step one channel on or back and are
// swallowed, even at the ends, where the clamp holds the channel. From channel 32, a step on gives
// 33: row 32 / 32 = 1, column 0.
bool OutputGrid::eventFilter(QObject* watched, QEvent* event) {
  if (watched != view_ || event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (!(key->modifiers() & Qt::ControlModifier)) return false;
  int step = 0;
  if (key->key() == Qt::Key_Tab) step = 1;
  if (key->key() == Qt::Key_Backtab) step = -1;
  if (step == 0) return false;
  const int next = std::clamp(picked_ + step, 1, ChannelOutput::channelCount);
  view_->setCurrentIndex(
      model_.index((next - 1) / OutputModel::columns, (next - 1) % OutputModel::columns));
  return true;
}

void OutputGrid::pick(int channel) {
  ChannelOutput::checkChannel(channel);
  picked_ = channel;
  showSources();
}

// The pending frame is stopped first, or the same change would be refreshed a second time;
// refresh() clears dirty_, so the next change can start the timer again.
void OutputGrid::paintFrame() {
  frame_.stop();
  refresh();
}

void OutputGrid::refresh() {
  QElapsedTimer work;
  work.start();
  // Cleared before the output is read, so that a change noted during the work starts another frame
  // instead of being lost.
  dirty_ = false;
  ++refreshes_;
  const std::vector<QModelIndex>& changed = model_.refresh();
  QRegion cells;
  if (changed.size() <= OutputModel::fewCells) {
    for (const QModelIndex& cell : changed) cells += view_->visualRect(cell);
  } else {
    cells = view_->viewport()->rect();
  }
  followSources();
  // The changed cells painted now, so that the frame's whole work is measured.
  if (!cells.isEmpty()) view_->viewport()->repaint(cells);
  // Rounded up, so that a frame's work never takes more than its share.
  const auto ms = static_cast<int>((spacing * work.nsecsElapsed() + 999'999) / 1'000'000);
  // With 3 ms of work the next frame waits 20 * 3 = 60 ms; with 0.5 ms the product is 10, and
  // frameMs holds.
  frame_.setInterval(std::max(frameMs, ms));
}

// The first call shows the line at once and starts the interval; calls within it leave just a
// flag. Changes at 0, 16 and 184 ms thus give a text at 0 and one at about 200 ms, which holds the
// last change.
void OutputGrid::followSources() {
  if (sourcesTick_.isActive()) {
    sourcesDue_ = true;
    return;
  }
  showSources();
  sourcesTick_.start();
}

void OutputGrid::showSources() {
  sources_->setText(channelLine(host_, units_, picked_));
}

}  // namespace kelvo::host::window
