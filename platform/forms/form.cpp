#include "platform/forms/form.h"

#include <algorithm>
#include <utility>

#include <QCoreApplication>
#include <QPalette>
#include <QString>

#include "platform/com/error.h"
#include "platform/forms/font.h"
#include "platform/forms/form_window.h"
#include "platform/forms/geometry.h"
#include "platform/forms/guard.h"
#include "platform/forms/handler_depth.h"

namespace kelvo::forms {

namespace {

// Every form of the process, whichever module made it. Never destroyed: a
// module's forms may outlive this library's static objects at exit.
std::vector<Form*>& everyForm() {
  static auto* forms = new std::vector<Form*>;
  return *forms;
}

bool windowsGoWithTheApplication = false;

// A module that stays loaded (it says it is still in use) keeps its forms
// until the process ends, after the application object; their widgets must
// not outlive it. The application's destructor calls this first.
void destroyEveryWindow() {
  windowsGoWithTheApplication = false;
  for (Form* form : everyForm()) form->destroyWindows();
}

}  // namespace

Form::Form(LoadedForms& loaded, std::string name) : loaded_(loaded), name_(std::move(name)) {
  everyForm().push_back(this);
  if (!std::exchange(windowsGoWithTheApplication, true)) qAddPostRoutine(destroyEveryWindow);
}

Form::~Form() {
  destroyWindows();
  std::erase(everyForm(), this);
}

void Form::destroyWindows() noexcept {
  destroyWindow(false);
  for (const QPointer<QWidget>& w : dying_) delete w.data();
  dying_.clear();
}

void Form::load() {
  if (window_) return;
  auto* w = new FormWindow(*this);
  w->setObjectName(QString::fromStdString(name_));
  w->setFont(formFont());
  window_ = w;
  life_ = std::make_shared<const bool>(true);
  shownSinceLoad_ = false;
  loaded_.added(this);
  createControls(w);
  onLoad();
}

void Form::unload() {
  if (!window_) return;
  onUnload();
  // Unloaded from one of its own handlers, the window must outlive that
  // handler: it is hidden and detached now and destroyed by the event loop.
  destroyWindow(detail::handlerRunning());
}

void Form::destroyWindow(bool deferred) noexcept {
  QWidget* w = std::exchange(window_, nullptr);
  if (!w) return;
  life_.reset();
  static_cast<FormWindow*>(w)->detach();
  loaded_.removed(this);
  if (deferred) {
    w->hide();
    w->deleteLater();
    std::erase_if(dying_, [](const QPointer<QWidget>& d) { return d.isNull(); });
    dying_.emplace_back(w);
  } else {
    delete w;
  }
}

bool Form::closedByTitleBar() {
  if (!guard([this] { onUnload(); })) return false;
  // Qt goes on with the window after its close event: destroy it later.
  destroyWindow(true);
  return true;
}

void Form::show() {
  QWidget* w = window();
  const bool first = !std::exchange(shownSinceLoad_, true);
  w->show();
  w->raise();
  w->activateWindow();
  if (first && loaded_.lastActive_ != this) activate();
}

void Form::activated() {
  if (loaded_.lastActive_ == this) return;
  guard([this] { activate(); });
}

void Form::activate() {
  loaded_.lastActive_ = this;
  onActivate();
}

void Form::hide() {
  window()->hide();
}

bool Form::isVisible() const noexcept {
  return window_ && window_->isVisible();
}

std::int16_t Form::windowState() {
  const Qt::WindowStates s = window()->windowState();
  if (s & Qt::WindowMinimized) return 1;
  if (s & Qt::WindowMaximized) return 2;
  return 0;
}

void Form::setWindowState(std::int32_t state) {
  static constexpr Qt::WindowState states[] = {Qt::WindowNoState, Qt::WindowMinimized,
                                               Qt::WindowMaximized};
  if (state < 0 || state > 2) throw com::Error::invalidPropertyValue();
  window()->setWindowState(states[state]);
}

QWidget* Form::window() {
  load();
  return window_;
}

void Form::setCaption(const std::string& caption) {
  window()->setWindowTitle(QString::fromStdString(caption));
}

void Form::setClientSizeTwips(int width, int height) {
  window()->resize(twipsX(width), twipsY(height));
}

void Form::setMaxButton(bool shown) {
  Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
  if (shown) flags |= Qt::WindowMaximizeButtonHint;
  window()->setWindowFlags(flags);
}

void Form::setBackColor(const QColor& color) {
  QWidget* w = window();
  QPalette palette = w->palette();
  palette.setColor(QPalette::Window, color);
  w->setPalette(palette);
  w->setAutoFillBackground(true);
}

QColor Form::backColor() {
  return window()->palette().color(QPalette::Window);
}

}  // namespace kelvo::forms
