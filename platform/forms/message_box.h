#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/com/export.h"

namespace kelvo::forms {

// The title of boxes that bring none of their own, the handler guard's
// among them. The module whose windows use the layer tells it its title when
// it loads; empty until then.
KELVO_FORMS_API void setBoxTitle(std::string title);
KELVO_FORMS_API std::string boxTitle();

// The icon of a box's kind. A module's boxes have none, as the platform's
// plain boxes; a host's name their kind.
enum class BoxIcon { None, Information, Warning, Critical };

// Shows a modal box with a single OK button and returns when it is closed.
// Goes to the installed sink instead when one is installed.
KELVO_FORMS_API void messageBox(const std::string& text);
KELVO_FORMS_API void messageBox(const std::string& text, const std::string& title,
                                BoxIcon icon = BoxIcon::None);

struct Box {
  std::string title;
  std::string text;
  BoxIcon icon = BoxIcon::None;
  // A question's buttons by their captions, its default first and the one
  // closing the box presses last; empty for a box with OK alone.
  std::vector<std::string> buttons{};
  bool operator==(const Box&) const = default;
};

// Asks the box's question in a modal box and returns the caption of the
// button pressed. With a sink installed the box goes to it instead, and the
// installed answerer picks the button (the last when there is none, or when
// it names none of the box's buttons).
KELVO_FORMS_API std::string askBox(const Box& box);
using BoxAnswerer = std::function<std::string(const Box&)>;
// Returns the answerer it replaced; an empty one presses the last button.
KELVO_FORMS_API BoxAnswerer setBoxAnswerer(BoxAnswerer answerer);

using BoxSink = std::function<void(const Box&)>;
// Replaces the modal boxes of the whole process (tests, headless runs);
// an empty sink restores them. Returns the sink it replaced.
KELVO_FORMS_API BoxSink setBoxSink(BoxSink sink);

// Told of every box as it opens and once it is closed (with the caption of
// the button pressed, empty for a box with OK alone), whether shown or sent
// to a sink; it changes nothing (a session recorder). Returns the observer
// it replaced; empty members are not called.
struct BoxObserver {
  std::function<void(const Box&)> opened;
  std::function<void(const std::string& answer)> closed;
};
KELVO_FORMS_API BoxObserver setBoxObserver(BoxObserver observer);

// Keeps every box, in order, and returns at once, answering every question
// with the button set (the last when none is); installed for its lifetime.
class KELVO_FORMS_API BoxRecorder {
 public:
  BoxRecorder();
  ~BoxRecorder();
  BoxRecorder(const BoxRecorder&) = delete;
  BoxRecorder& operator=(const BoxRecorder&) = delete;

  const std::vector<Box>& boxes() const noexcept { return boxes_; }
  void clear() noexcept { boxes_.clear(); }
  void setAnswer(std::string button) { answer_ = std::move(button); }

 private:
  std::vector<Box> boxes_;
  std::string answer_;
  BoxSink previous_;
  BoxAnswerer previousAnswerer_;
};

}  // namespace kelvo::forms
