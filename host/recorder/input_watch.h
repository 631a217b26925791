#pragma once

// The person's input to the plug-in's windows, told to the recorder as
// acts: each event that makes one (a click on a button or a list view's
// row, a pick in a list or a capture list, Return ending a list view's
// edit, a key typed into a text box, a window closed) is delivered inside
// the act, so the act holds exactly what its handlers did. Input while an
// act runs or a box is open (the box's own OK) is no act of its own.

#include <QObject>

namespace kelvo::recorder {

class SessionRecorder;

class InputWatch : public QObject {
 public:
  explicit InputWatch(SessionRecorder& recorder);
  ~InputWatch() override;
  InputWatch(const InputWatch&) = delete;
  InputWatch& operator=(const InputWatch&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  SessionRecorder& recorder_;
  bool delivering_ = false;
  int rowPresses_ = 0;  // presses on list-view rows, each a click's key
};

}  // namespace kelvo::recorder
