#include "platform/forms/guard.h"

#include <exception>
#include <string>

#include <QtGlobal>

#include "platform/com/call_context.h"
#include "platform/com/error.h"
#include "platform/forms/handler_depth.h"
#include "platform/forms/message_box.h"

namespace kelvo::forms {

namespace {

int depth = 0;

struct Running {
  Running() noexcept { ++depth; }
  ~Running() { --depth; }
};

// The module's box title when `title` is null, read once the handler has
// failed; a box under a title of its own shows the error icon.
bool run(const std::function<void()>& handler, const std::string* title,
         const std::function<void(const std::string&)>* failed) noexcept {
  Running running;
  std::string description;
  try {
    // The handler's calls are its own, apart from those of whatever started it.
    const com::CallContext context;
    handler();
    return true;
  } catch (const com::Error& e) {
    description = e.description();
  } catch (const std::exception& e) {
    description = e.what();
  } catch (...) {
    description = "Unknown error";
  }
  // The box itself must not take the event loop down either; if even the
  // box fails, the error goes to the log.
  try {
    if (title) {
      messageBox(description, *title, BoxIcon::Critical);
    } else {
      messageBox(description);
    }
    if (failed && *failed) (*failed)(description);
  } catch (const std::exception& e) {
    qCritical("%s (and the message box failed: %s)", description.c_str(), e.what());
  } catch (...) {
    qCritical("%s (and the message box failed)", description.c_str());
  }
  return false;
}

}  // namespace

namespace detail {
bool handlerRunning() noexcept {
  return depth > 0;
}
}  // namespace detail

bool guard(const std::function<void()>& handler) noexcept {
  return run(handler, nullptr, nullptr);
}

bool guard(const std::function<void()>& handler, const std::string& boxTitle,
           const std::function<void(const std::string&)>& failed) noexcept {
  return run(handler, &boxTitle, &failed);
}

}  // namespace kelvo::forms
