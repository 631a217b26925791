#pragma once

// A window's design as data: the window's caption and client size, and one
// row per control as its design table gives it (name, kind, caption, place in
// twips, enabled, font), checked against the loaded window.
//
//   expectDesign(tool.window(), {"Kelvo Schnittstellen Test", 3732, 7404},
//                {{"titel", Kind::Label, "Kelvo Plugin Interface Test", 0, 0, 3732, 372,
//                  true, DesignFont{"MS Sans Serif", 12, true}},
//                 {"Line1", Kind::Line, nullptr, 240, 6600, 3240, 0},
//                 {"kelvo_storage", Kind::Button, "Storage", 240, 3000, 3252, 372, false}});

#include <optional>
#include <vector>

#include <QWidget>

namespace kelvo::testing {

enum class Kind {
  Label,
  Button,
  CheckBox,
  OptionButton,
  TextBox,
  Frame,
  ListBox,
  DropDownList,
  CaptureList,
  ListView,
  Line,
  Shape,
};

struct DesignFont {
  const char* family;
  double points;
  bool bold = false;
};

struct DesignedControl {
  const char* name;  // the object name: "Liste", "AnAus(0)"
  Kind kind;
  // The caption (label, button, box, frame) or text (text box); nullptr for
  // kinds without one.
  const char* caption;
  // In twips, in the control's container (the window or its frame). A line
  // runs from left to left + width at height top; its height is 0.
  int left, top, width, height;
  bool enabled = true;
  // None: the form's font.
  std::optional<DesignFont> font = std::nullopt;
};

struct DesignedWindow {
  const char* caption;
  int width, height;  // the client area in twips
};

// Expects the window's caption and size, and for every row a control of that
// name, kind, caption, rectangle (inside its container), enabled state and
// font; and expects every control placed on the window or on one of its
// frames to have a row.
void expectDesign(QWidget* window, const DesignedWindow& designed,
                  const std::vector<DesignedControl>& controls);

}  // namespace kelvo::testing
