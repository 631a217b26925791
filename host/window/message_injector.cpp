#include "host/window/message_injector.h"

#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <limits>

#include "core/host_api/message_codes.h"
#include "host/window/guarded.h"

namespace kelvo::host::window {

namespace {

QSpinBox* number(QWidget* parent, const char* name) {
  auto* box = new QSpinBox(parent);
  box->setObjectName(name);
  box->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  return box;
}

}  // namespace

MessageInjector::MessageInjector(Host& host, QWidget* parent)
    : QWidget(parent),
      host_(host),
      code_(number(this, "code")),
      arg1_(number(this, "arg1")),
      arg2_(number(this, "arg2")),
      send_(new QPushButton("Send", this)) {
  setObjectName("injector");
  send_->setObjectName("send");
  code_->setValue(msg::unnamed17);
  auto* form = new QFormLayout(this);
  form->addRow("Code", code_);
  form->addRow("Argument 1", arg1_);
  form->addRow("Argument 2", arg2_);
  form->addRow("", send_);
  connect(send_, &QPushButton::clicked, this,
          [this] { guarded([&] { host_.send(code_->value(), arg1_->value(), arg2_->value()); }); });
}

}  // namespace kelvo::host::window
