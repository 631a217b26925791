#pragma once

// Creation helpers for the plain controls: each is a child of `parent`,
// carries `name` as its object name ("Liste", "AnAus(0)") so tools find it
// by that name, and is placed in twips (left, top, width, height).

#include <string>

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include "platform/com/export.h"
#include "platform/forms/drop_down_list.h"

namespace kelvo::forms {

KELVO_FORMS_API QLabel* label(QWidget* parent, const char* name, const std::string& caption,
                              int left, int top, int width, int height);
KELVO_FORMS_API QPushButton* button(QWidget* parent, const char* name, const std::string& caption,
                                    int left, int top, int width, int height);
KELVO_FORMS_API QCheckBox* checkBox(QWidget* parent, const char* name, const std::string& caption,
                                    int left, int top, int width, int height);
KELVO_FORMS_API QLineEdit* textBox(QWidget* parent, const char* name, const std::string& text,
                                   int left, int top, int width, int height);
KELVO_FORMS_API QGroupBox* frame(QWidget* parent, const char* name, const std::string& caption,
                                 int left, int top, int width, int height);
// Option buttons with the same parent (frame or window) clear each other.
KELVO_FORMS_API QRadioButton* optionButton(QWidget* parent, const char* name,
                                           const std::string& caption, int left, int top, int width,
                                           int height);
// A pick-only drop-down list.
KELVO_FORMS_API DropDownList* dropDownList(QWidget* parent, const char* name, int left, int top,
                                           int width, int height);
// A horizontal line from x1 to x2 at height y (twips): one pixel high, in
// the window's line colour (its text colour).
KELVO_FORMS_API QFrame* hline(QWidget* parent, const char* name, int x1, int x2, int y);

}  // namespace kelvo::forms
