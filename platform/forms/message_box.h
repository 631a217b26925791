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
  bool operator==(const Box&) const = default;
};

using BoxSink = std::function<void(const Box&)>;
// Replaces the modal boxes of the whole process (tests, headless runs);
// an empty sink restores them. Returns the sink it replaced.
KELVO_FORMS_API BoxSink setBoxSink(BoxSink sink);

// Told of every box as it opens and once it is closed, whether shown or
// sent to a sink; it changes nothing (a session recorder). Returns the
// observer it replaced; empty members are not called.
struct BoxObserver {
  std::function<void(const Box&)> opened;
  std::function<void()> closed;
};
KELVO_FORMS_API BoxObserver setBoxObserver(BoxObserver observer);

// Keeps every box, in order, and returns at once; installed for its lifetime.
class KELVO_FORMS_API BoxRecorder {
 public:
  BoxRecorder();
  ~BoxRecorder();
  BoxRecorder(const BoxRecorder&) = delete;
  BoxRecorder& operator=(const BoxRecorder&) = delete;

  const std::vector<Box>& boxes() const noexcept { return boxes_; }
  void clear() noexcept { boxes_.clear(); }

 private:
  std::vector<Box> boxes_;
  BoxSink previous_;
};

}  // namespace kelvo::forms
