/*
 * Wears the module down in two ways and watches the heap while doing so. The load cycles build and
 * destroy a whole host around the module each time and compare whether it stays mapped; the storm
 * keeps one host and sends it random messages. Both take heap samples at even intervals through a
 * MemoryTrend, which judges them at the end.
 */
#include "host/validator/endurance.h"

#include <dlfcn.h>

#include <random>
#include <vector>

#include "host/validator/hosted_module.h"
#include "host/validator/memory_trend.h"

namespace kelvo::validator {

namespace {

// Whether the module is still mapped into this process.
bool mapped(const std::string& module) {
  // RTLD_NOLOAD loads nothing: it answers a handle only if the module is already mapped. That
  // handle is a reference too, so it must be closed or the question itself would keep the module
  // loaded.
  void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle) ::dlclose(handle);
  return handle != nullptr;
}

}  // namespace

void checkLoadCycles(const CheckContext& context) {
  const auto app = offscreenApplication();
  MemoryTrend heap("the load cycles", 32 * 1024);
  bool mappedAfterFirst = false;
  for (int cycle = 1; cycle <= loadCycles; ++cycle) {
    const std::string where = "cycle " + std::to_string(cycle) + ": ";
    {
      context.step(where + "loading the module");
      HostedModule hosted(context.module());
      context.called(
          where + "Init", [&] { hosted.plugin().init(); }, initBudget);
      context.called(where + "Term", [&] { hosted.plugin().term(); });
      context.step(where + "unloading the module");
    }
    // Asked after the block has ended, because the HostedModule's destructor is what lets go of
    // the module.
    const bool stays = mapped(context.module());
    if (cycle == 1) mappedAfterFirst = stays;
    // The first cycle sets the standard, as a module may rightly stay mapped. If cycle 1 unloaded
    // it and cycle 7 finds it mapped, cycle 7 fails.
    expect(stays == mappedAfterFirst,
           where + "the module " + (stays ? "stayed loaded" : "was unloaded") +
               ", after the first cycle it " + (mappedAfterFirst ? "stayed" : "was unloaded") +
               ": objects of the module piled up over the cycles");
    // samplesPerRun must not exceed loadCycles, or the quotient is 0 and the remainder divides by
    // zero.
    if (cycle % (loadCycles / MemoryTrend::samplesPerRun) == 0) heap.sample();
  }
  heap.expectFlat();
}

void checkMessageStorm(const CheckContext& context) {
  const auto app = offscreenApplication();
  context.step("loading the module into the host");
  HostedModule hosted(context.module());
  host::PluginDriver& plugin = hosted.plugin();
  context.called(
      "Init", [&] { plugin.init(); }, initBudget);
  context.called("Enable", [&] { plugin.enable(); });
  if (plugin.hasTool()) {
    context.called("loadWindow", [&] { plugin.loadWindow(); });
    context.called("showWindow", [&] { plugin.showWindow(); });
  }
  std::vector<std::int32_t> codes;
  for (std::int32_t code = 0; code < 64; ++code) {
    if (plugin.subscribed(code)) codes.push_back(code);
  }
  if (codes.empty()) return;
  // Seeded from the context, so the same seed gives the same arguments in the same order.
  std::mt19937 random(context.seed());
  MemoryTrend heap("the storm", 128 * 1024);
  for (int round = 1; round <= stormRounds; ++round) {
    for (const std::int32_t code : codes) {
      const auto arg1 = static_cast<std::int32_t>(random() % 256);
      const auto arg2 = static_cast<std::int32_t>(random() % 256);
      const std::string what = "round " + std::to_string(round) + " of the storm: message " +
                               std::to_string(code) + ", " + std::to_string(arg1) + ", " +
                               std::to_string(arg2);
      context.called(what, [&] { plugin.messageHandle(code, arg1, arg2); });
    }
    // Done ahead of the sample below, so that in a round with both, pending deletions and ended
    // calls are cleared before the heap is measured.
    if (round % 50 == 0) {
      settle();
      hosted.host().forgetEndedCalls();
    }
    if (round % (stormRounds / MemoryTrend::samplesPerRun) == 0) heap.sample();
  }
  heap.expectFlat();
}

}  // namespace kelvo::validator
