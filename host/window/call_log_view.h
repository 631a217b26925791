#pragma once

// The call log on screen: the rows of CallLogModel behind a filter by
// member, with Pause and Clear, a line that says how many calls are shown,
// kept and dropped, and a view that follows the newest call while it is
// scrolled to the end.

#include <QTimer>
#include <QWidget>

#include "host/window/call_log_filter.h"
#include "host/window/call_log_model.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace kelvo::host::window {

class CallLogView : public QWidget {
 public:
  explicit CallLogView(Host& host, QWidget* parent = nullptr);

  CallLogModel& model() { return model_; }
  CallLogFilter& shown() { return filter_; }
  QTableView& view() { return *view_; }
  QLineEdit& memberFilter() { return *memberFilter_; }
  QCheckBox& pause() { return *pause_; }
  QPushButton& clear() { return *clear_; }
  QLabel& counts() { return *counts_; }
  void showCounts();

 private:
  void filterBy(const QString& text);

  CallLogModel model_;
  CallLogFilter filter_;
  QTableView* view_;
  QLineEdit* memberFilter_;
  QCheckBox* pause_;
  QPushButton* clear_;
  QLabel* counts_;
  QTimer countsTick_;
  bool following_ = true;
};

}  // namespace kelvo::host::window
