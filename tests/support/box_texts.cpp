/*
 * Copies each caught box's text, so the result does not depend on the recorder.
 */
#include "tests/support/box_texts.h"

namespace kelvo::testing {

std::vector<std::string> boxTexts(const forms::BoxRecorder& boxes) {
  std::vector<std::string> texts;
  for (const forms::Box& box : boxes.boxes()) texts.push_back(box.text);
  return texts;
}

}  // namespace kelvo::testing
