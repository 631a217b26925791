#pragma once

// The Window menu: the plug-in's open windows, each by its caption and
// form name; picking one brings it back (out of minimised) and raises it
// above the main window. The windows stay as the plug-in shows them,
// non-modal and without an owner.

#include <QMenu>

namespace kelvo::host::window {

class WindowMenu : public QMenu {
 public:
  explicit WindowMenu(QWidget* parent = nullptr);

  // The plug-in's windows shown now, in the order Qt keeps its windows.
  static QWidgetList pluginWindows();
  static void bringBack(QWidget* window);

 private:
  void fill();
};

}  // namespace kelvo::host::window
