/*
 * Builds a form that sends a message to the host. The number box holds the code that is sent; the
 * list of names and the label follow it. Choosing a name writes its code into the number box,
 * whose change then updates the label and the list.
 */
#include "host/window/message_injector.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <limits>

#include "core/host_api/message_codes.h"
#include "host/window/guarded.h"
#include "host/window/message_names.h"

namespace kelvo::host::window {

namespace {

QSpinBox* number(QWidget* parent, const char* name) {
  auto* box = new QSpinBox(parent);
  box->setObjectName(name);
  // A spin box stops at 99 by default, which would cut codes and arguments short.
  box->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  return box;
}

}  // namespace

MessageInjector::MessageInjector(Host& host, QWidget* parent)
    : QWidget(parent),
      host_(host),
      code_(number(this, "code")),
      named_(new QComboBox(this)),
      codeName_(new QLabel(this)),
      arg1_(number(this, "arg1")),
      arg2_(number(this, "arg2")),
      send_(new QPushButton("Send", this)) {
  setObjectName("injector");
  send_->setObjectName("send");
  named_->setObjectName("namedCode");
  codeName_->setObjectName("codeName");
  for (const msg::MessageCode& entry : msg::messageCodes) {
    named_->addItem(codeAndName(entry.code), entry.code);
  }
  auto* form = new QFormLayout(this);
  form->addRow("Message", named_);
  form->addRow("Code", code_);
  form->addRow("", codeName_);
  form->addRow("Argument 1", arg1_);
  form->addRow("Argument 2", arg2_);
  form->addRow("", send_);
  // The activated signal comes only from the user, so setCurrentIndex() below does not lead back
  // here.
  connect(named_, &QComboBox::activated, this,
          [this](int row) { code_->setValue(named_->itemData(row).toInt()); });
  connect(code_, &QSpinBox::valueChanged, this, [this](int code) {
    codeName_->setText(codeAndName(code));
    const int row = named_->findData(code);
    // A code outside the list leaves the earlier choice standing.
    if (row >= 0) named_->setCurrentIndex(row);
  });
  code_->setValue(msg::unnamed17);
  // setValue() signals only a changed value, so the label is also filled directly.
  codeName_->setText(codeAndName(msg::unnamed17));
  connect(send_, &QPushButton::clicked, this,
          [this] { guarded([&] { host_.send(code_->value(), arg1_->value(), arg2_->value()); }); });
}

}  // namespace kelvo::host::window
