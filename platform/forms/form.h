#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QColor>
#include <QPointer>
#include <QWidget>

#include "platform/com/export.h"

namespace kelvo::forms {

class Form;

// The loaded forms of one module, in load order. Each module keeps its own,
// and it must outlive the module's forms.
class KELVO_FORMS_API LoadedForms {
 public:
  const std::vector<Form*>& forms() const noexcept { return forms_; }
  std::size_t count() const noexcept { return forms_.size(); }

 private:
  friend class Form;
  void added(Form* form);
  void removed(Form* form) noexcept;

  std::vector<Form*> forms_;
  // The form whose window was the module's active window last; activation
  // is counted only when it changes.
  Form* lastActive_ = nullptr;
};

// A window of the classic form model. The form object lives as long as its
// owner keeps it (once per module, created on first use); its window (the
// widget and its controls) is loaded on demand and unloaded by unload() or
// by the title bar's close, after which the object and its own fields stay
// and the next use loads a fresh window in the designed state.
//
// Subclasses build their controls in createControls() (in their designed
// state) and may add Load, Unload and Activate steps. Steps started by code
// (load(), unload(), the activation of show()) fail to their caller; steps
// started by the user (the title bar's close, switching windows) run through
// the handler guard.
class KELVO_FORMS_API Form {
 public:
  Form(LoadedForms& loaded, std::string name);
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;
  // Destroys a loaded window without running the Unload steps, and a window
  // unloaded earlier that still waits for the event loop to destroy it: its
  // controls' handlers are the form's code, which may go with the form (a
  // module unloads its forms).
  virtual ~Form();

  const std::string& name() const noexcept { return name_; }
  bool isLoaded() const noexcept { return window_ != nullptr; }

  // Destroys the loaded window without running the Unload steps, and the
  // unloaded ones that wait for the event loop: what the destructor does,
  // and what the end of the application object does for every form still
  // alive then (a module kept loaded), so that no widget outlives it.
  void destroyWindows() noexcept;

  // Creates the window (hidden) and its controls, enters the form in the
  // loaded forms, then runs the Load steps. Nothing happens when the window
  // is already loaded. A failing Load step leaves the window loaded.
  void load();
  // Runs the Unload steps, then destroys the window and its controls. When
  // an Unload step fails the window stays loaded. Nothing happens when the
  // window is not loaded.
  void unload();
  // Loads first if needed; shows modeless, without owner, and raises it.
  // The first showing after a load is an activation.
  void show();
  // Hides the window (loading it first, hidden, when it is not loaded).
  void hide();
  bool isVisible() const noexcept;

  // 0 normal, 1 minimised, 2 maximised. Loads the window first.
  std::int16_t windowState();
  // Any other value fails with the invalid-property-value error and changes
  // nothing (not even loading); a valid one loads the window first.
  void setWindowState(std::int32_t state);

  // The loaded window, loading it first.
  QWidget* window();

  // Lives exactly as long as the loaded window: control handles keep it
  // weakly to tell whether their window is still there. Empty while the
  // window is not loaded.
  std::weak_ptr<const void> windowLife() const noexcept { return life_; }

  // Helpers for createControls().
  void setCaption(const std::string& caption);
  void setClientSizeTwips(int width, int height);
  // The title bar's buttons: minimise and close always, maximise unless
  // switched off here.
  void setMaxButton(bool shown);
  // The window's background colour (the toolkit's default until set).
  void setBackColor(const QColor& color);
  QColor backColor();

 protected:
  virtual void createControls(QWidget* window) = 0;
  virtual void onLoad() {}
  // Runs on unload() and on the title bar's close alike.
  virtual void onUnload() {}
  // The first showing, and becoming the active window after another window
  // of the same module was active.
  virtual void onActivate() {}

 private:
  friend class FormWindow;
  // The title bar's close: false when an Unload step failed (the window stays).
  bool closedByTitleBar();
  // The window became the active window of the application.
  void activated();
  void activate();
  void destroyWindow(bool deferred) noexcept;

  LoadedForms& loaded_;
  std::string name_;
  QWidget* window_ = nullptr;
  std::shared_ptr<const bool> life_;
  // Unloaded windows that the event loop has yet to destroy.
  std::vector<QPointer<QWidget>> dying_;
  bool shownSinceLoad_ = false;
};

}  // namespace kelvo::forms
