#include "platform/forms/creators.h"

#include <QString>

#include "platform/forms/geometry.h"
#include "platform/forms/indicator_style.h"

namespace kelvo::forms {

namespace {

// W needs a constructor that takes the parent alone. Its Qt default text and flags are left for
// the calling helper to change.
template <class W>
W* create(QWidget* parent, const char* name, int left, int top, int width, int height) {
  auto* w = new W(parent);
  w->setObjectName(QString::fromUtf8(name));
  place(w, left, top, width, height);
  return w;
}

}  // namespace

QLabel* label(QWidget* parent, const char* name, const std::string& caption, int left, int top,
              int width, int height) {
  auto* w = create<QLabel>(parent, name, left, top, width, height);
  w->setText(QString::fromStdString(caption));
  // A caption is plain text, whatever characters it holds.
  w->setTextFormat(Qt::PlainText);
  w->setWordWrap(true);
  w->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return w;
}

QPushButton* button(QWidget* parent, const char* name, const std::string& caption, int left,
                    int top, int width, int height) {
  auto* w = create<QPushButton>(parent, name, left, top, width, height);
  w->setText(QString::fromStdString(caption));
  // Inside a QDialog a push button is auto-default unless told otherwise, and Enter could then
  // press it merely because it has the focus.
  w->setAutoDefault(false);
  return w;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const std::string& caption, int left,
                    int top, int width, int height) {
  auto* w = create<QCheckBox>(parent, name, left, top, width, height);
  w->setStyle(indicatorStyle());
  w->setText(QString::fromStdString(caption));
  return w;
}

QLineEdit* textBox(QWidget* parent, const char* name, const std::string& text, int left, int top,
                   int width, int height) {
  auto* w = create<QLineEdit>(parent, name, left, top, width, height);
  w->setText(QString::fromStdString(text));
  // setText() leaves the cursor at the end, which would scroll a long text to its tail; position 0
  // shows its beginning.
  w->setCursorPosition(0);
  return w;
}

QGroupBox* frame(QWidget* parent, const char* name, const std::string& caption, int left, int top,
                 int width, int height) {
  auto* w = create<QGroupBox>(parent, name, left, top, width, height);
  w->setTitle(QString::fromStdString(caption));
  return w;
}

QRadioButton* optionButton(QWidget* parent, const char* name, const std::string& caption, int left,
                           int top, int width, int height) {
  auto* w = create<QRadioButton>(parent, name, left, top, width, height);
  w->setStyle(indicatorStyle());
  w->setText(QString::fromStdString(caption));
  w->setAutoExclusive(true);
  return w;
}

DropDownList* dropDownList(QWidget* parent, const char* name, int left, int top, int width,
                           int height) {
  // The list's constructor takes the name and sets it itself, so create(), which passes only a
  // parent, does not fit.
  auto* w = new DropDownList(parent, name);
  place(w, left, top, width, height);
  return w;
}

QFrame* hline(QWidget* parent, const char* name, int x1, int x2, int y) {
  auto* w = new QFrame(parent);
  w->setObjectName(QString::fromUtf8(name));
  // A plain line one pixel high, drawn in the window's text colour, as the
  // classic line control draws itself.
  w->setFrameShape(QFrame::HLine);
  w->setFrameShadow(QFrame::Plain);
  w->setLineWidth(1);
  w->setForegroundRole(QPalette::WindowText);
  const int left = twipsX(x1);
  // The width is the difference of the two converted ends, so lines sharing an x2 end at the same
  // pixel. At 96 DPI, x1 = 150 and x2 = 1500 give 10 and 100, a width of 90. The height is in
  // pixels, not twips.
  w->setGeometry(left, twipsY(y), twipsX(x2) - left, 1);
  return w;
}

}  // namespace kelvo::forms
