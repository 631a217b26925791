// The windowing layer's tests stand in for a module: as a module does when
// it loads, they tell the layer the title of boxes without one of their own.

#include "platform/forms/message_box.h"

namespace {

const bool boxTitleSet = [] {
  kelvo::forms::setBoxTitle("KelvoTest");
  return true;
}();

}  // namespace
