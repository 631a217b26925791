#include "platform/forms/message_box.h"

#include "platform/forms/box_width.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <QMessageBox>
#include <QPushButton>
#include <QString>

namespace kelvo::forms {

namespace {

// The process's one message-box service: empty while boxes are shown.
BoxSink& installedSink() {
  static BoxSink sink;
  return sink;
}

BoxAnswerer& installedAnswerer() {
  static BoxAnswerer answerer;
  return answerer;
}

BoxObserver& installedObserver() {
  static BoxObserver observer;
  return observer;
}

// Tells the observer of a box for as long as it is open, and the answer it
// was closed with.
class Observed {
 public:
  explicit Observed(const Box& box) : closed_(installedObserver().closed) {
    if (const auto& opened = installedObserver().opened) opened(box);
  }
  ~Observed() {
    if (closed_) closed_(answer_);
  }
  Observed(const Observed&) = delete;
  Observed& operator=(const Observed&) = delete;

  void answered(std::string answer) { answer_ = std::move(answer); }

 private:
  std::function<void(const std::string&)> closed_;
  std::string answer_;
};

constexpr QMessageBox::Icon icons[] = {QMessageBox::NoIcon, QMessageBox::Information,
                                       QMessageBox::Warning, QMessageBox::Critical};

void prepare(QMessageBox& box) {
  // Texts are shown as they are; one that looks like markup (a host's error
  // naming a device "<b>Spot</b>") is no markup.
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  fitTitle(box);
}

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
  QMessageBox box(icons[static_cast<int>(icon)], QString::fromStdString(title),
                  QString::fromStdString(text), QMessageBox::Ok);
  prepare(box);
  box.exec();
}

std::string askBox(const Box& asked) {
  if (asked.buttons.empty()) throw std::invalid_argument("a question box needs its buttons");
  Observed observed(asked);
  std::string answer = asked.buttons.back();
  if (const BoxSink& sink = installedSink()) {
    sink(asked);
    if (const BoxAnswerer& answerer = installedAnswerer()) {
      std::string picked = answerer(asked);
      if (std::ranges::find(asked.buttons, picked) != asked.buttons.end()) {
        answer = std::move(picked);
      }
    }
  } else {
    QMessageBox box(icons[static_cast<int>(asked.icon)], QString::fromStdString(asked.title),
                    QString::fromStdString(asked.text), QMessageBox::NoButton);
    std::vector<QPushButton*> buttons;
    for (const std::string& caption : asked.buttons) {
      buttons.push_back(box.addButton(QString::fromStdString(caption), QMessageBox::ActionRole));
    }
    box.setDefaultButton(buttons.front());
    box.setEscapeButton(buttons.back());
    prepare(box);
    box.exec();
    const auto pressed = std::ranges::find(buttons, box.clickedButton());
    if (pressed != buttons.end()) answer = asked.buttons[pressed - buttons.begin()];
  }
  observed.answered(answer);
  return answer;
}

BoxAnswerer setBoxAnswerer(BoxAnswerer answerer) {
  return std::exchange(installedAnswerer(), std::move(answerer));
}

BoxSink setBoxSink(BoxSink sink) {
  return std::exchange(installedSink(), std::move(sink));
}

BoxObserver setBoxObserver(BoxObserver observer) {
  return std::exchange(installedObserver(), std::move(observer));
}

BoxRecorder::BoxRecorder()
    : previous_(setBoxSink([this](const Box& box) { boxes_.push_back(box); })),
      previousAnswerer_(setBoxAnswerer([this](const Box&) { return answer_; })) {}

BoxRecorder::~BoxRecorder() {
  setBoxAnswerer(std::move(previousAnswerer_));
  setBoxSink(std::move(previous_));
}

}  // namespace kelvo::forms
