#pragma once

// Controls with the classic toolkit's semantics, as thin helpers over Qt
// widgets. Geometry is given in twips (1440 per inch) and converted with the
// screen's logical DPI. Every control carries its name as its object name
// ("Liste", "AnAus(0)"), so tools find it by that name.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include "platform/com/export.h"

namespace forms {

// Twips to pixels at the screen's logical DPI.
KELVO_FORMS_API int twipsX(int twips);
KELVO_FORMS_API int twipsY(int twips);
// Places a control at left, top, width x height twips inside its parent.
KELVO_FORMS_API void place(QWidget* control, int left, int top, int width, int height);

// A font by family, size in points and weight; a missing family falls back
// to the system's sans-serif font at the same size.
KELVO_FORMS_API QFont font(const std::string& family, double points, bool bold = false);

// Creation helpers: a child of `parent`, named, placed (twips), captioned.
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
// Option buttons with the same parent frame clear each other.
KELVO_FORMS_API QRadioButton* optionButton(QWidget* parent, const char* name,
                                           const std::string& caption, int left, int top,
                                           int width, int height);
// A horizontal line from x1 to x2 at height y (twips).
KELVO_FORMS_API QFrame* hline(QWidget* parent, const char* name, int x1, int x2, int y);

// Runs `handler` through the handler guard on every click.
KELVO_FORMS_API void onClick(QAbstractButton* control, std::function<void()> handler);

// A filled rectangle whose colour can be set.
class KELVO_FORMS_API Shape : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QColor color READ color WRITE setColor)
 public:
  explicit Shape(QWidget* parent, const char* name);
  QColor color() const { return color_; }
  void setColor(const QColor& color);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor color_{Qt::black};
};

// A list box: positions from 0, -1 for nothing picked. The selection handler
// runs on every change of the selection, by the user or by code, and not
// when the same entry is picked again.
class KELVO_FORMS_API ListBox : public QListWidget {
  Q_OBJECT
 public:
  ListBox(QWidget* parent, const char* name);
  void addItem(const std::string& text);
  void clearItems();
  int count() const { return QListWidget::count(); }
  std::string itemText(int index) const;
  int listIndex() const;
  // -1 clears the selection; outside the entries fails with invalid property value.
  void setListIndex(int index);
  void onSelect(std::function<void()> handler);

 private:
  std::function<void()> onSelect_;
  int last_ = -1;
};

// A pick-only drop-down list with the same rules as ListBox.
class KELVO_FORMS_API DropDownList : public QComboBox {
  Q_OBJECT
 public:
  DropDownList(QWidget* parent, const char* name);
  void addItem(const std::string& text);
  void clearItems();
  int count() const { return QComboBox::count(); }
  std::string itemText(int index) const;
  // The text of the picked entry; empty when nothing is picked.
  std::string text() const;
  int listIndex() const { return currentIndex(); }
  void setListIndex(int index);
  void onSelect(std::function<void()> handler);

 private:
  std::function<void()> onSelect_;
  int last_ = -1;
};

// An indexed group of like controls: AnAus(0), AnAus(1), ...
template <class T>
class ControlArray {
 public:
  T* operator()(std::size_t i) const { return items_.at(i); }
  std::size_t size() const noexcept { return items_.size(); }
  void add(T* control) { items_.push_back(control); }
  void clear() noexcept { items_.clear(); }

 private:
  std::vector<T*> items_;
};

}  // namespace forms
