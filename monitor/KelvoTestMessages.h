#pragma once

#include <cstdint>

#include "platform/forms/form.h"

namespace kelvo {

// The message monitor window.
class KelvoTestMessages : public forms::Form {
 public:
  KelvoTestMessages();

  // Decodes one host message into a line of the capture list. The three
  // values are the host's, passed on unchanged and never written.
  void analyseMsg(std::int32_t& msg, std::int32_t& arg1, std::int32_t& arg2);

 protected:
  void createControls(QWidget* window) override;
};

}  // namespace kelvo
