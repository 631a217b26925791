// A form's life: load, show, hide, unload and the title bar's close, with
// the Load and Unload steps, the loaded-forms collection, window states and
// activation.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

#include "platform/com/error.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/message_box.h"
#include "tests/support/expect_error.h"
#include "tests/support/window_states.h"

namespace {

using kelvo::testing::failsWith;
using kelvo::testing::settle;

// A form that counts its steps and has one button whose click runs `click`.
class CountingForm : public kelvo::forms::Form {
 public:
  using Form::Form;

  int loads = 0;
  int unloads = 0;
  int activations = 0;
  std::function<void()> click;
  std::function<void()> unloadStep;
  kelvo::forms::Control<QPushButton> button{this};
  // What the next load's createControls() adds to the window.
  std::function<void(CountingForm&)> design;

 protected:
  void createControls(QWidget* window) override {
    setCaption("Counting");
    setClientSizeTwips(2880, 1440);
    button = kelvo::forms::button(window, "button", "Press", 0, 0, 1440, 372);
    kelvo::forms::onClick(button, [this] {
      if (click) click();
    });
    if (design) design(*this);
  }
  void onLoad() override {
    ++loads;
    // The designed state is "Press"; an earlier load's change must not survive.
    EXPECT_EQ(button->text().toStdString(), "Press");
  }
  void onUnload() override {
    ++unloads;
    if (unloadStep) unloadStep();
  }
  void onActivate() override { ++activations; }
};

std::vector<std::string> names(const kelvo::forms::LoadedForms& loaded) {
  std::vector<std::string> r;
  for (const kelvo::forms::Form* f : loaded.forms()) r.push_back(f->name());
  return r;
}

class FormTest : public ::testing::Test {
 protected:
  void TearDown() override { settle(); }

  kelvo::forms::BoxRecorder boxes;
  kelvo::forms::LoadedForms loaded;
  CountingForm a{loaded, "KelvoTestMain"};
  CountingForm b{loaded, "KelvoTestOthers"};
};

TEST_F(FormTest, MovesThroughItsStatesWithOneStepPerTransition) {
  EXPECT_FALSE(a.isLoaded());

  a.load();
  EXPECT_TRUE(a.isLoaded());
  EXPECT_FALSE(a.isVisible());
  a.load();  // already loaded: nothing
  EXPECT_EQ(a.loads, 1);

  a.show();
  EXPECT_TRUE(a.isVisible());
  a.hide();
  EXPECT_TRUE(a.isLoaded());
  EXPECT_FALSE(a.isVisible());

  a.unload();
  EXPECT_FALSE(a.isLoaded());
  a.unload();  // not loaded: nothing
  EXPECT_EQ(a.unloads, 1);

  a.show();  // loads first
  EXPECT_TRUE(a.isVisible());
  ASSERT_TRUE(a.window()->close());  // the title bar's close
  settle();
  EXPECT_FALSE(a.isLoaded());
  EXPECT_EQ(a.loads, 2);
  EXPECT_EQ(a.unloads, 2);
  EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(FormTest, HideAndWindowStateLoadAHiddenWindow) {
  a.hide();
  EXPECT_TRUE(a.isLoaded());
  EXPECT_FALSE(a.isVisible());
  b.windowState();
  EXPECT_TRUE(b.isLoaded());
  EXPECT_FALSE(b.isVisible());
}

TEST_F(FormTest, ReloadStartsFromTheDesignedState) {
  a.load();
  a.button->setText("Changed");
  a.unload();
  a.load();  // onLoad checks the caption
  EXPECT_EQ(a.button->text().toStdString(), "Press");
}

TEST_F(FormTest, LoadedFormsFollowLoadOrderAndUnloads) {
  b.load();
  a.show();
  EXPECT_EQ(names(loaded), (std::vector<std::string>{"KelvoTestOthers", "KelvoTestMain"}));
  b.unload();
  EXPECT_EQ(names(loaded), (std::vector<std::string>{"KelvoTestMain"}));
  a.window()->close();
  settle();
  EXPECT_EQ(loaded.count(), 0u);
  b.load();
  EXPECT_EQ(names(loaded), (std::vector<std::string>{"KelvoTestOthers"}));
}

// A control member reaches the control of the loaded window, loading the
// window hidden first, with its Load steps, when it is not loaded; after a
// title-bar close the next touch loads a fresh window.
TEST_F(FormTest, TouchingAControlLoadsItsWindowHidden) {
  EXPECT_EQ(a.button->text().toStdString(), "Press");
  EXPECT_TRUE(a.isLoaded());
  EXPECT_FALSE(a.isVisible());
  EXPECT_EQ(a.loads, 1);
  EXPECT_EQ(names(loaded), std::vector<std::string>{"KelvoTestMain"});

  a.show();
  a.button->setText("Changed");
  ASSERT_TRUE(a.window()->close());
  settle();
  EXPECT_EQ(a.button->text().toStdString(), "Press");
  EXPECT_EQ(a.loads, 2);
  EXPECT_FALSE(a.isVisible());
}

// A pinned control stays with its window: once that window is gone it fails
// instead of reaching the destroyed widget, and it does not load a new one.
TEST_F(FormTest, APinnedControlOfAGoneWindowIsNotSet) {
  const std::function<void(CountingForm&)> ends[] = {
      [](CountingForm& f) { f.unload(); },
      [](CountingForm& f) { ASSERT_TRUE(f.window()->close()); },
  };
  for (const auto& end : ends) {
    a.show();
    const kelvo::forms::ControlPin<QPushButton> pinned = a.button.pin();
    EXPECT_EQ(pinned->text().toStdString(), "Press");
    end(a);
    settle();
    EXPECT_TRUE(failsWith(kelvo::com::codes::objectNotSet, [&] { pinned->text(); }));
    EXPECT_FALSE(a.isLoaded());
  }
  EXPECT_TRUE(failsWith(kelvo::com::codes::objectNotSet,
                        [] { kelvo::forms::ControlPin<QPushButton>{}.get(); }));
}

// A control that the window has not created (yet) is not set, also while
// the window loads.
TEST_F(FormTest, AControlTheWindowDidNotCreateIsNotSet) {
  kelvo::forms::Control<QPushButton> never{&a};
  EXPECT_TRUE(failsWith(kelvo::com::codes::objectNotSet, [&] { never->text(); }));
  EXPECT_TRUE(a.isLoaded());

  kelvo::forms::Control<QPushButton> later{&b};
  b.design = [&](CountingForm&) { later->text(); };
  EXPECT_TRUE(failsWith(kelvo::com::codes::objectNotSet, [&] { b.load(); }));
}

TEST_F(FormTest, TitleBarButtonsAndBackColourAreTheWindowsOwn) {
  a.design = [](CountingForm& f) {
    f.setMaxButton(false);
    f.setBackColor(kelvo::forms::buttonHighlightColor());
  };
  const Qt::WindowFlags flags = a.window()->windowFlags();
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_EQ(a.backColor(), QApplication::palette().color(QPalette::Light));
  EXPECT_TRUE(a.window()->autoFillBackground());

  EXPECT_EQ(b.backColor(), QApplication::palette().color(QPalette::Window));
  EXPECT_NE(b.backColor(), a.backColor());
}

TEST_F(FormTest, WindowStateTakesOnlyTheThreeStates) {
  a.show();
  a.setWindowState(2);
  for (const std::int32_t bad : {3, -1, 65536}) {
    EXPECT_TRUE(failsWith(kelvo::com::codes::invalidPropertyValue, [&] { a.setWindowState(bad); }))
        << "state " << bad << " was taken";
    EXPECT_EQ(a.windowState(), 2) << "after " << bad;
  }
  a.setWindowState(1);
  EXPECT_EQ(a.windowState(), 1);
  a.setWindowState(0);
  EXPECT_EQ(a.windowState(), 0);
}

TEST_F(FormTest, RefusedWindowStateDoesNotLoad) {
  EXPECT_THROW(a.setWindowState(3), kelvo::com::Error);
  EXPECT_FALSE(a.isLoaded());
}

TEST_F(FormTest, ClientSizeIsInTwips) {
  const double dpi = QApplication::primaryScreen()->logicalDotsPerInchX();
  EXPECT_EQ(a.window()->width(), qRound(2 * dpi));
  EXPECT_EQ(a.window()->height(), qRound(dpi));
  EXPECT_EQ(a.window()->windowTitle().toStdString(), "Counting");
  EXPECT_EQ(a.window()->objectName().toStdString(), "KelvoTestMain");
}

TEST_F(FormTest, UnloadFromItsOwnHandlerDestroysTheWindowAfterTheHandler) {
  a.show();
  QPointer<QWidget> window = a.window();
  a.click = [this, &window] {
    a.unload();
    EXPECT_FALSE(a.isLoaded());
    EXPECT_FALSE(window.isNull());  // the handler still runs inside it
  };
  a.button->click();
  EXPECT_EQ(a.unloads, 1);
  settle();
  EXPECT_TRUE(window.isNull());
}

// A module's forms go with the module: a window closed through its title bar
// and still waiting for the event loop must not outlive its form, whose code
// its controls' handlers are.
TEST_F(FormTest, ClosedWindowWaitingForTheEventLoopGoesWithItsForm) {
  auto c = std::make_unique<CountingForm>(loaded, "KelvoTestCommands");
  c->show();
  QPointer<QWidget> closed = c->window();
  ASSERT_TRUE(closed->close());
  ASSERT_FALSE(closed.isNull());
  c->show();
  QPointer<QWidget> unloaded = c->window();
  c->click = [&c] { c->unload(); };
  c->button->click();
  ASSERT_FALSE(unloaded.isNull());

  c.reset();
  EXPECT_TRUE(closed.isNull());
  EXPECT_TRUE(unloaded.isNull());
}

TEST_F(FormTest, FailingUnloadStepOnTitleBarCloseKeepsTheWindow) {
  a.show();
  a.unloadStep = [] { throw kelvo::com::Error(kelvo::com::codes::hostError, "no unload now"); };
  EXPECT_FALSE(a.window()->close());
  EXPECT_TRUE(a.isLoaded());
  EXPECT_TRUE(a.isVisible());
  EXPECT_EQ(boxes.boxes(), (std::vector<kelvo::forms::Box>{{"KelvoTest", "no unload now"}}));
}

TEST_F(FormTest, FailingUnloadStepOfUnloadFailsToTheCaller) {
  a.load();
  a.unloadStep = [] { throw kelvo::com::Error(kelvo::com::codes::hostError, "no unload now"); };
  EXPECT_THROW(a.unload(), kelvo::com::Error);
  EXPECT_TRUE(a.isLoaded());
}

// Activation counts the first showing and every switch between two windows
// of the same module; a window of another module (the host's) does not.
TEST_F(FormTest, ActivationCountsSwitchesBetweenTheModulesWindows) {
  kelvo::forms::LoadedForms hostForms;
  CountingForm host{hostForms, "HostWindow"};

  a.show();
  settle();
  EXPECT_EQ(a.activations, 1);  // first showing

  b.show();
  settle();
  EXPECT_EQ(b.activations, 1);

  a.window()->activateWindow();
  settle();
  EXPECT_EQ(a.activations, 2);  // back from another window of the module

  host.show();
  settle();
  a.window()->activateWindow();
  settle();
  EXPECT_EQ(a.activations, 2);  // back from the host's window

  a.hide();
  a.show();
  settle();
  EXPECT_EQ(a.activations, 2);  // shown again, not the first showing
  EXPECT_EQ(b.activations, 1);
}

TEST_F(FormTest, FirstShowingAfterReloadIsAnActivation) {
  a.show();
  settle();
  a.unload();
  a.show();
  settle();
  EXPECT_EQ(a.activations, 2);
}

}  // namespace
