#include "platform/forms/message_box.h"

#include "platform/forms/box_width.h"

#include <utility>

#include <QMessageBox>
#include <QString>

namespace kelvo::forms {

namespace {

// The process's one message-box service: empty while boxes are shown.
BoxSink& installedSink() {
  static BoxSink sink;
  return sink;
}

BoxObserver& installedObserver() {
  static BoxObserver observer;
  return observer;
}

// Tells the observer of a box for as long as it is open.
class Observed {
 public:
  explicit Observed(const Box& box) : closed_(installedObserver().closed) {
    if (const auto& opened = installedObserver().opened) opened(box);
  }
  ~Observed() {
    if (closed_) closed_();
  }
  Observed(const Observed&) = delete;
  Observed& operator=(const Observed&) = delete;

 private:
  std::function<void()> closed_;
};

std::string& installedTitle() {
  static std::string title;
  return title;
}

}  // namespace

void setBoxTitle(std::string title) {
  installedTitle() = std::move(title);
}

std::string boxTitle() {
  return installedTitle();
}

void messageBox(const std::string& text) {
  messageBox(text, installedTitle());
}

void messageBox(const std::string& text, const std::string& title, BoxIcon icon) {
  const Observed observed(Box{title, text, icon});
  if (const BoxSink& sink = installedSink()) {
    sink(Box{title, text, icon});
    return;
  }
  static constexpr QMessageBox::Icon icons[] = {QMessageBox::NoIcon, QMessageBox::Information,
                                                QMessageBox::Warning, QMessageBox::Critical};
  QMessageBox box(icons[static_cast<int>(icon)], QString::fromStdString(title),
                  QString::fromStdString(text), QMessageBox::Ok);
  // Texts are shown as they are; one that looks like markup (a host's error
  // naming a device "<b>Spot</b>") is no markup.
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  fitTitle(box);
  box.exec();
}

BoxSink setBoxSink(BoxSink sink) {
  return std::exchange(installedSink(), std::move(sink));
}

BoxObserver setBoxObserver(BoxObserver observer) {
  return std::exchange(installedObserver(), std::move(observer));
}

BoxRecorder::BoxRecorder()
    : previous_(setBoxSink([this](const Box& box) { boxes_.push_back(box); })) {}

BoxRecorder::~BoxRecorder() {
  setBoxSink(std::move(previous_));
}

}  // namespace kelvo::forms
