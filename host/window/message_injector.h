#pragma once

// Sends any message on the host's bus: a code and its two arguments. The
// code is picked by its name from the shared table or typed as a number;
// beside it the code's name.

#include <QWidget>

#include "host/host.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace kelvo::host::window {

class MessageInjector : public QWidget {
 public:
  explicit MessageInjector(Host& host, QWidget* parent = nullptr);

  QSpinBox& code() { return *code_; }
  QComboBox& named() { return *named_; }
  QLabel& codeName() { return *codeName_; }
  QSpinBox& arg1() { return *arg1_; }
  QSpinBox& arg2() { return *arg2_; }
  QPushButton& send() { return *send_; }

 private:
  Host& host_;
  QSpinBox* code_;
  QComboBox* named_;
  QLabel* codeName_;
  QSpinBox* arg1_;
  QSpinBox* arg2_;
  QPushButton* send_;
};

}  // namespace kelvo::host::window
