/*
 * Joins the call log's model, filter and table into one widget and keeps the table at its end
 * while calls arrive. Rows pass from the model through the filter to the table; Pause and Clear
 * act on the model, the typed text on the filter. Following takes two signals of the filter:
 * before an insertion the scroll position is noted in following_, and after it the table scrolls
 * if it stood at the end. A timer refreshes the counts line.
 */
#include "host/window/call_log_view.h"

#include "host/window/call_log_painter.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace kelvo::host::window {

CallLogView::CallLogView(Host& host, QWidget* parent)
    : QWidget(parent),
      model_(host),
      filter_(model_),
      view_(new QTableView(this)),
      memberFilter_(new QLineEdit(this)),
      pause_(new QCheckBox("Pause", this)),
      clear_(new QPushButton("Clear", this)),
      counts_(new QLabel(this)) {
  setObjectName("callLog");
  view_->setObjectName("calls");
  view_->setModel(&filter_);
  // setItemDelegate() takes no ownership; the view, as parent, deletes the painter.
  view_->setItemDelegate(new CallLogPainter(view_));
  view_->setWordWrap(false);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Fixed row heights and column widths: nothing is measured per row, so
  // the view stays quick at any number of rows.
  view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 4);
  view_->verticalHeader()->hide();
  QHeaderView* columns = view_->horizontalHeader();
  columns->setSectionResizeMode(QHeaderView::Interactive);
  const QFontMetrics m = view_->fontMetrics();
  // The widths come from sample texts in the view's own font, plus 12 pixels; the last column
  // takes what is left over.
  columns->resizeSection(CallLogModel::Time, m.horizontalAdvance("00000.000") + 12);
  columns->resizeSection(CallLogModel::Direction, m.horizontalAdvance("plug-in -> host") + 12);
  columns->resizeSection(CallLogModel::Member,
                         m.horizontalAdvance("ICommandServer.GetSecondOptions") + 12);
  columns->resizeSection(CallLogModel::Arguments,
                         m.horizontalAdvance("I4 1024, I4 255, BOOL False") + 12);
  columns->setStretchLastSection(true);
  memberFilter_->setObjectName("memberFilter");
  memberFilter_->setPlaceholderText("Filter by member");
  memberFilter_->setClearButtonEnabled(true);
  pause_->setObjectName("pause");
  clear_->setObjectName("clear");
  counts_->setObjectName("counts");

  auto* row = new QHBoxLayout;
  row->addWidget(memberFilter_, 1);
  row->addWidget(pause_);
  row->addWidget(clear_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(view_, 1);
  layout->addWidget(counts_);

  connect(memberFilter_, &QLineEdit::textChanged, this,
          [this](const QString& text) { filterBy(text); });
  connect(pause_, &QCheckBox::toggled, this, [this](bool on) { model_.setPaused(on); });
  connect(clear_, &QPushButton::clicked, this, [this] {
    model_.clear();
    // Shown at once, or the old counts would stand until the next tick.
    showCounts();
  });
  // Follows the newest call while the view stands at its end.
  connect(&filter_, &QAbstractItemModel::rowsAboutToBeInserted, this, [this] {
    QScrollBar* bar = view_->verticalScrollBar();
    // Read before the rows go in, since they can raise the maximum and the bar would no longer
    // seem to be at its end. An empty table has 0 == 0 and so follows from the first call.
    following_ = bar->value() == bar->maximum();
  });
  connect(&filter_, &QAbstractItemModel::rowsInserted, this, [this] {
    if (following_) view_->scrollToBottom();
  });
  connect(&countsTick_, &QTimer::timeout, this, [this] { showCounts(); });
  // Four times a second whatever the call rate, so a burst of calls does not rewrite the line for
  // each row.
  countsTick_.start(250);
  showCounts();
}

void CallLogView::filterBy(const QString& text) {
  // A new filter shows its rows from the start, unless the view was
  // following the newest call.
  QScrollBar* bar = view_->verticalScrollBar();
  // Taken before setText(), which can change the row count and with it the bar's range.
  const bool atEnd = bar->value() == bar->maximum();
  filter_.setText(text);
  if (atEnd) view_->scrollToBottom();
}

void CallLogView::showCounts() {
  QString text = QString("%1 of %2 calls shown, %3 dropped (the newest %4 are kept)")
                     .arg(filter_.rowCount())
                     .arg(model_.rowCount())
                     .arg(model_.dropped())
                     .arg(CallLogModel::defaultCapacity);
  if (model_.skipped() > 0) text += QString(", %1 not taken while paused").arg(model_.skipped());
  counts_->setText(text);
}

}  // namespace kelvo::host::window
