#pragma once

// The output universe live: the channel grid and, below it, every source's
// level of the picked channel side by side (channel_line.h), in the user's
// units.
//
// The output tells the grid of each change; the grid only takes note (a
// flag) and repaints on its frame timer, about 60 times a second, so a
// stream writing thousands of channels a second costs one repaint a frame,
// and that frame paints only the cells that changed.
// A frame that took long (every channel changed) spaces the next ones out,
// so that painting never takes more than a twelfth of the thread: the
// plug-in's writes keep their pace whatever the grid shows.

#include <QTimer>
#include <QWidget>

#include "host/host.h"
#include "host/window/output_model.h"

class QLabel;
class QTableView;

namespace kelvo::host::window {

class OutputGrid : public QWidget {
 public:
  static constexpr int frameMs = 16;
  // The frame interval is at least this many times the last frame's work.
  static constexpr int spacing = 20;
  // The sources line, a text for reading, follows the frames at most this
  // often (the cells show every frame); the last change always shows.
  static constexpr int sourcesMs = 200;

  OutputGrid(Host& host, const Units& units, QWidget* parent = nullptr);
  ~OutputGrid() override;

  // What the output calls on every change.
  void noteChange() {
    if (dirty_) return;
    dirty_ = true;
    frame_.start();
  }
  // The repaints so far (one per frame with a change).
  int refreshes() const { return refreshes_; }
  // The frame's work at once: the output read and the changed cells painted.
  void paintFrame();
  // Picks the channel (1..1024) whose sources are shown.
  void pick(int channel);
  QTableView& view() { return *view_; }
  QLabel& sources() { return *sources_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fitCells();
  void refresh();
  void showSources();
  // The frame's turn of the sources line: now, or when its interval ends.
  void followSources();

  Host& host_;
  const Units& units_;
  OutputModel model_;
  QTableView* view_;
  QLabel* sources_;
  QTimer frame_;
  bool dirty_ = false;
  QTimer sourcesTick_;
  bool sourcesDue_ = false;
  int refreshes_ = 0;
  int picked_ = 1;
};

}  // namespace kelvo::host::window
