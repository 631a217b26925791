#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "platform/com/export.h"

namespace forms {

class Form;

// The loaded forms of one module, in load order. Each module keeps its own.
class KELVO_FORMS_API LoadedForms {
 public:
  const std::vector<Form*>& forms() const noexcept { return forms_; }
  std::size_t count() const noexcept { return forms_.size(); }
  // The name of the loaded form at position i (load order).
  const std::string& name(std::size_t i) const;

 private:
  friend class Form;
  void added(Form* form);
  void removed(Form* form);

  std::vector<Form*> forms_;
};

// A window of the classic form model. The form object lives as long as its
// owner keeps it (once per module, created on first use); its window (the
// widget and its controls) is loaded on demand and unloaded by unload() or
// by the title bar's close, after which the object and its own fields stay
// and the next use loads a fresh window in the designed state.
//
// Subclasses build their controls in createControls() (in their designed
// state) and may add Load, Unload and Activate steps.
class KELVO_FORMS_API Form {
 public:
  Form(LoadedForms& loaded, std::string name);
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;
  virtual ~Form();

  const std::string& name() const noexcept { return name_; }
  bool isLoaded() const noexcept { return window_ != nullptr; }

  // Creates the window and controls, hidden, then runs the Load steps.
  // Nothing happens when the window is already loaded.
  void load();
  // Runs the Unload steps, then destroys the window and its controls.
  // Nothing happens when the window is not loaded.
  void unload();
  // Loads first if needed; shows modeless, without owner, and raises it.
  void show();
  // Hides the window (loading it first, hidden, when it is not loaded).
  void hide();
  bool isVisible() const noexcept;

  // 0 normal, 1 minimised, 2 maximised. Both load the window first.
  std::int16_t windowState();
  // Any other value fails with the invalid-property-value error and changes nothing.
  void setWindowState(std::int32_t state);

  // The loaded window, loading it first.
  QWidget* window();

  // Helpers for createControls().
  void setCaption(const std::string& caption);
  void setClientSizeTwips(int width, int height);

 protected:
  virtual void createControls(QWidget* window) = 0;
  virtual void onLoad() {}
  virtual void onUnload() {}
  // The first showing, and becoming the active window after another window
  // of the same module was active.
  virtual void onActivate() {}

 private:
  friend class FormWindow;
  void closedByTitleBar();
  void activated();

  LoadedForms& loaded_;
  std::string name_;
  QWidget* window_ = nullptr;
};

}  // namespace forms
