#pragma once

// What a window manager does for a person in front of the host, played for
// the scenario's windows on the offscreen platform (which has none): a
// window clicked becomes the active one before the click reaches it, a
// hidden active window hands the activation to the window that was active
// before it, and after each act the application settles (posted events
// delivered, activation done) before the next act comes.

#include <string>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace kelvo::scenario {

class Desktop : public QObject {
 public:
  // Watches the application's windows from now on.
  Desktop();
  ~Desktop() override;
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  // Makes `window` (named `name` in messages) the active window as a click
  // on it would, and lets its activation run; fails when it does not become
  // active within the limit.
  void bringToFront(QWidget* window, const std::string& name);

  // Lets the application settle as before a person's next act: delivers
  // posted and window-system events until the active window and the shown
  // windows stay the same, giving the activation to the window active last
  // when the active one was hidden; at most `settleLimitMs`.
  void settle();

  static constexpr int settleLimitMs = 1000;
  static constexpr int activationLimitMs = 5000;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The shown window that was active most recently, or nullptr.
  QWidget* nextInLine() const;

  // Windows in the order they became active, the latest last.
  std::vector<QPointer<QWidget>> order_;
  // Activations, shows and hides of windows seen since it was last reset.
  int changes_ = 0;
};

}  // namespace kelvo::scenario
