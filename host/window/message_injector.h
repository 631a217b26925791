#pragma once

// Sends any message on the host's bus: a code and its two arguments.

#include <QWidget>

#include "host/host.h"

class QPushButton;
class QSpinBox;

namespace kelvo::host::window {

class MessageInjector : public QWidget {
 public:
  explicit MessageInjector(Host& host, QWidget* parent = nullptr);

  QSpinBox& code() { return *code_; }
  QSpinBox& arg1() { return *arg1_; }
  QSpinBox& arg2() { return *arg2_; }
  QPushButton& send() { return *send_; }

 private:
  Host& host_;
  QSpinBox* code_;
  QSpinBox* arg1_;
  QSpinBox* arg2_;
  QPushButton* send_;
};

}  // namespace kelvo::host::window
