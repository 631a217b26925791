// A fault sweep's judgement of one run: a plug-in that passes the host's
// error on, or shows it and stops, passes; one that swallows the error or
// goes on calling the host after it fails, naming the call and the line.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "host/host.h"
#include "host/scenario_runner/fault_probe.h"
#include "platform/com/late_bound.h"
#include "platform/forms/guard.h"
#include "platform/forms/message_box.h"
#include "tests/host/fake_plugin.h"

namespace kelvo::scenario {
namespace {

using host::testing::FakePlugin;

// The progress a run tells, read back as the runner reads it.
class ProgressChannel {
 public:
  const ProgressWriter& writer() const { return writer_; }
  ProgressReader read() const { return page_.read(); }

 private:
  ProgressPage page_;
  ProgressWriter writer_{page_};
};

// Runs a message through a fake plug-in whose handler does `handle`, with
// the handler's first host call failing, and judges the run.
struct Judged {
  Verdict verdict;
  std::optional<FaultedCall> fault;
};

Judged judgeHandler(const std::function<void(const com::Variant& helper)>& handle) {
  ProgressChannel pipe;
  std::optional<FaultProbe> probe;
  const forms::BoxSink previous = forms::setBoxSink([&](const forms::Box& box) {
    if (probe) probe->box(box);
  });
  {
    host::Host host;
    auto plugin = com::make<FakePlugin>("Fake", std::vector<std::int32_t>{9});
    host.adopt(com::Ptr<IKelvoPlugin>(plugin.get()), "fake.so");
    EXPECT_EQ(host.initAll(), 0);
    probe.emplace(host.calls().calls().size() + 1, pipe.writer());
    probe->attach(host);
    probe->atLine(7);
    plugin->onMessage = [&](std::int32_t) { handle(com::Variant(plugin->helper)); };
    host.send(9, 0, 0);
    probe->atLine(FaultProbe::shuttingDown);
  }
  Judged judged{probe->judge(Verdict::pass()), {}};
  forms::setBoxSink(previous);
  judged.fault = pipe.read().fault();
  return judged;
}

TEST(FaultProbe, JudgesWhatTheHandlerDidAfterItsFailedCall) {
  const auto project = [](const com::Variant& helper) { com::get(helper, "Project"); };
  struct Case {
    const char* name;
    std::function<void(const com::Variant&)> handle;
    const char* problem;  // none: the run passes
  };
  const Case cases[] = {
      {"passes the error on to the host", project, nullptr},
      {"a handler of its own shows it, and the caller goes on",
       [&](const com::Variant& helper) {
         forms::guard([&] { project(helper); });
         project(helper);
       },
       nullptr},
      {"swallows it",
       [&](const com::Variant& helper) {
         try {
           project(helper);
         } catch (const com::Error&) {
         }
       },
       "expected the error in a box or in the failing host call, got neither"},
      {"shows it and calls the host again",
       [&](const com::Variant& helper) {
         try {
           project(helper);
         } catch (const com::Error& e) {
           forms::messageBox(e.description());
         }
         com::get(helper, "MyStream");
       },
       "expected no further host call from the failed handler, got Helper.MyStream at line 7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Judged judged = judgeHandler(c.handle);
    EXPECT_EQ(judged.fault, (FaultedCall{7, "Helper.Project"}));
    EXPECT_EQ(judged.verdict.passed, c.problem == nullptr) << judged.verdict.message;
    if (c.problem) {
      EXPECT_EQ(judged.verdict.message, c.problem);
      EXPECT_EQ(judged.verdict.line, 7);
    }
  }
}

// The counting run reports how many calls the plug-in made, and no fault.
TEST(FaultProbe, TheCountingRunReportsItsCalls) {
  ProgressChannel pipe;
  FaultProbe probe(0, pipe.writer());
  {
    host::Host host;
    probe.attach(host);
    auto plugin = com::make<FakePlugin>("Fake", std::vector<std::int32_t>{9});
    host.adopt(com::Ptr<IKelvoPlugin>(plugin.get()), "fake.so");
    EXPECT_EQ(host.initAll(), 0);
    plugin->onMessage = [&](std::int32_t) { com::get(com::Variant(plugin->helper), "Project"); };
    host.send(9, 0, 0);
    EXPECT_FALSE(probe.faulted());
    EXPECT_TRUE(probe.judge(Verdict::pass()).passed);
    const std::size_t made = host.calls().calls().size();
    const ProgressReader progress = pipe.read();
    EXPECT_EQ(progress.calls(), made);
    EXPECT_FALSE(progress.fault());
  }
}

}  // namespace
}  // namespace kelvo::scenario
