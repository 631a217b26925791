// The tool window's life as the host and the user drive it: each (state,
// event) pair leads to one state, with the member's result.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "tests/tool/tool_fixture.h"

namespace kelvo::testing {
namespace {

using State = WindowState;

// What the host can call, followed by the two things the user can do. The user's events appear
// only with a shown window, as there is nothing to click otherwise.
enum class Event {
  isOpen,
  loadWindow,
  unloadWindow,
  hideWindow,
  showWindow,
  readState,
  writeState,
  exitClick,
  titleBarClose,
};

// One row of the table and one test case. For example, NotLoaded with hideWindow leads to Hidden
// with result 0: the call loads the window in order to hide it, whereas showWindow on an unloaded
// window leaves it unloaded.
struct Transition {
  State from;
  Event event;
  State to;
  std::optional<std::int32_t> result;  // none for events without one
};

constexpr std::int32_t False = 0;
// The COM form of true, all bits set; a plain 1 would not match.
constexpr std::int32_t True = -1;
constexpr std::int32_t Normal = 0;

// clang-format off
const Transition transitions[] = {
    {State::NotLoaded, Event::isOpen,        State::NotLoaded, False},
    {State::NotLoaded, Event::loadWindow,    State::Hidden,    False},
    {State::NotLoaded, Event::hideWindow,    State::Hidden,    False},
    {State::NotLoaded, Event::readState,     State::Hidden,    Normal},
    {State::NotLoaded, Event::writeState,    State::Hidden,    std::nullopt},
    {State::NotLoaded, Event::showWindow,    State::NotLoaded, False},
    {State::NotLoaded, Event::unloadWindow,  State::NotLoaded, False},

    {State::Hidden,    Event::isOpen,        State::Hidden,    True},
    {State::Hidden,    Event::showWindow,    State::Shown,     False},
    {State::Hidden,    Event::loadWindow,    State::Hidden,    False},
    {State::Hidden,    Event::hideWindow,    State::Hidden,    False},
    {State::Hidden,    Event::readState,     State::Hidden,    Normal},
    {State::Hidden,    Event::writeState,    State::Hidden,    std::nullopt},
    {State::Hidden,    Event::unloadWindow,  State::NotLoaded, False},

    {State::Shown,     Event::isOpen,        State::Shown,     True},
    {State::Shown,     Event::hideWindow,    State::Hidden,    False},
    {State::Shown,     Event::exitClick,     State::Hidden,    std::nullopt},
    {State::Shown,     Event::loadWindow,    State::Shown,     False},
    {State::Shown,     Event::showWindow,    State::Shown,     False},
    {State::Shown,     Event::readState,     State::Shown,     Normal},
    {State::Shown,     Event::writeState,    State::Shown,     std::nullopt},
    {State::Shown,     Event::unloadWindow,  State::NotLoaded, False},
    {State::Shown,     Event::titleBarClose, State::NotLoaded, std::nullopt},
};
// clang-format on

std::string nameOf(Event e) {
  // These texts become part of the test names, so they may hold only letters, digits and
  // underscores. Reading and writing the window state get names of their own, since the member is
  // called the same.
  switch (e) {
    case Event::isOpen:
      return "isOpen";
    case Event::loadWindow:
      return "loadWindow";
    case Event::unloadWindow:
      return "unloadWindow";
    case Event::hideWindow:
      return "hideWindow";
    case Event::showWindow:
      return "showWindow";
    case Event::readState:
      return "WindowStateRead";
    case Event::writeState:
      return "WindowStateWrite";
    case Event::exitClick:
      return "ExitClick";
    case Event::titleBarClose:
      return "TitleBarClose";
  }
  return "?";
}

void PrintTo(const Transition& t, std::ostream* os) {
  *os << nameOf(t.from) << " + " << nameOf(t.event) << " -> " << nameOf(t.to);
}

class ToolWindowStates : public ToolTest, public ::testing::WithParamInterface<Transition> {
 protected:
  // Performs the event and passes on the member's result. Events without a result break out of the
  // switch and give nullopt, which is not equal to a result of 0.
  std::optional<std::int32_t> fire(Event e) {
    switch (e) {
      case Event::isOpen:
        return external.isOpen();
      case Event::loadWindow:
        return external.loadWindow();
      case Event::unloadWindow:
        return external.unloadWindow();
      case Event::hideWindow:
        return external.hideWindow();
      case Event::showWindow:
        return external.showWindow();
      case Event::readState:
        return external.WindowState();
      case Event::writeState:
        // Writes the state the window already has, so that only the side effect on loading is left
        // to see.
        external.WindowState(Normal);
        break;
      case Event::exitClick:
        tool.kelvo_exit->click();
        break;
      case Event::titleBarClose:
        closeByTitleBar(tool);
        break;
    }
    return std::nullopt;
  }
};

TEST_P(ToolWindowStates, LeadToTheStatedStateWithTheStatedResult) {
  const Transition& t = GetParam();
  // Each case runs on a fixture of its own, so the window starts unloaded, as enter() requires.
  enter(tool, t.from);
  // The names are compared so that a failure reads "Hidden" and not a number. It is an ASSERT
  // because the event would prove nothing from the wrong state.
  ASSERT_EQ(nameOf(stateOf(tool)), nameOf(t.from));

  EXPECT_EQ(fire(t.event), t.result);
  EXPECT_EQ(nameOf(stateOf(tool)), nameOf(t.to));
  // None of these events may show a box, neither for an error nor for a hook.
  EXPECT_TRUE(boxes.boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, ToolWindowStates, ::testing::ValuesIn(transitions),
                         [](const ::testing::TestParamInfo<Transition>& info) {
                           // Gives names such as NotLoaded_isOpen. GoogleTest wants them unique,
                           // so a pair of state and event can stand in the table only once.
                           return nameOf(info.param.from) + "_" + nameOf(info.param.event);
                         });

}  // namespace
}  // namespace kelvo::testing
