/*
 * Holds the validator's ordered list of checks and the small helpers they share. A check notes its
 * steps through CheckContext on the step board, and calls that overrun are turned into failures by
 * expectWithin. The list is built once, and its dependencies are verified before anyone can read
 * it.
 */
#include <cstdio>
#include <set>
#include <stdexcept>
#include <string>

#include "host/validator/check.h"
#include "host/validator/endurance.h"
#include "host/validator/entry_checks.h"
#include "host/validator/fault_sweep_check.h"
#include "host/validator/object_checks.h"
#include "host/validator/step_board.h"
#include "host/validator/window_walk.h"

namespace kelvo::validator {

void CheckContext::step(const std::string& doing) const {
  board_.write(doing);
}

// The budget goes onto the board with the step, which lets the process watching the check stop a
// call that never returns; expectWithin can only judge one that has.
void CheckContext::step(const std::string& doing, std::chrono::milliseconds budget) const {
  board_.write(doing, budget);
}

// Whole seconds are written as seconds and everything else as milliseconds: 4000 gives 4 s, 1500
// gives 1500 ms.
std::string budgetText(std::chrono::milliseconds budget) {
  if (budget.count() % 1000 == 0) return std::to_string(budget.count() / 1000) + " s";
  return std::to_string(budget.count()) + " ms";
}

// A call that takes exactly its budget passes. The exact durations are compared and only the
// message is rounded, so 250.4 ms against 250 ms fails and reads 0.25 s.
void expectWithin(const std::string& what, std::chrono::milliseconds budget,
                  std::chrono::steady_clock::duration took) {
  if (took <= budget) return;
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.2f s", std::chrono::duration<double>(took).count());
  fail(what + " took " + seconds + ", more than its budget of " + budgetText(budget));
}

// One pass is enough because a name enters the set only after its own needs were looked up; a
// check that needs itself is therefore refused like one that needs a later check. The error is a
// logic_error and not a CheckFailure, since the list is at fault and not the module.
void expectKnownNeeds(const std::vector<Check>& checks) {
  // Strings rather than pointers, so that names are compared by their text.
  std::set<std::string> before;
  for (const Check& check : checks) {
    for (const char* need : check.needs) {
      if (before.count(need) == 0) {
        throw std::logic_error(std::string("the check ") + check.name + " needs " + need +
                               ", which is no check before it");
      }
    }
    before.insert(check.name);
  }
}

// The list is made on the first call and the same object is returned afterwards, so references to
// it stay valid. If building it throws, the static stays uninitialized and the next call tries
// again.
const std::vector<Check>& catalogue() {
  static const std::vector<Check> checks = [] {
    // A new check goes after every check it needs and among those of its own level. Levels never
    // fall along the list, so a need never has a higher level than the check that names it:
    // fault-sweep at 7 rests on two checks of level 3. Only the order of needs is verified below;
    // the order of levels has to be kept by hand. Needs chain, as message-storm leads through
    // plugin-members, class-factory, register and entry-points to loadable.
    std::vector<Check> all{
        {"loadable", 1, "the file is a module the loader takes", {}, checkLoadable},
        {"entry-points",
         1,
         "the four entry points are exported as functions",
         {"loadable"},
         checkEntryPoints},
        {"register",
         1,
         "DllRegisterServer enters a class for the module's own file",
         {"entry-points"},
         checkRegister},
        {"unregister-round-trip",
         1,
         "DllRegisterServer then DllUnregisterServer leaves the registry as it was",
         {"register"},
         checkUnregisterRoundTrip},
        {"class-factory",
         1,
         "each registered class gives a class factory that makes a plug-in",
         {"register"},
         checkClassFactory},
        {"unknown-class",
         1,
         "DllGetClassObject refuses an unknown class with class not available",
         {"entry-points"},
         checkUnknownClass},
        {"can-unload-now",
         1,
         "with every factory released, DllCanUnloadNow says no exactly while a plug-in lives or a "
         "lock holds the module",
         {"class-factory"},
         checkCanUnloadNow},
        {"plugin-members",
         3,
         "the plug-in's members as the host calls them: module information before and after Init, "
         "Init twice, every message code 0..63 with extreme arguments before Init, after it and "
         "with the tool window shown, Term",
         {"class-factory"},
         checkPluginMembers},
        {"identity",
         3,
         "QueryInterface of the plug-in, its tool window and command server is stable, symmetric "
         "and transitive, AddRef and Release balance",
         {"class-factory"},
         checkIdentity},
        {"reference-counts",
         3,
         "no member leaves the plug-in or its tool window with a reference more",
         {"plugin-members"},
         checkReferenceCounts},
        {"release-at-end",
         3,
         "no object of the module is left once the host lets go",
         {"plugin-members"},
         checkReleaseAtEnd},
        {"quiet-after-term",
         3,
         "the plug-in makes no host call after Term",
         {"plugin-members"},
         checkQuietAfterTerm},
        {"window-walk",
         5,
         "a seeded random walk of the tool window's members: nothing fails, isOpen tells the "
         "truth, "
         "a bad window state is refused and changes nothing",
         {"plugin-members"},
         checkWindowWalk},
        {"load-cycles",
         5,
         "load, Init, Term and unload over and over keep the heap and the module flat",
         {"plugin-members"},
         checkLoadCycles},
        {"fault-sweep",
         7,
         "each host call the module makes fails once: nothing crashes or hangs, the error is told, "
         "the failed handler stops and the module goes on",
         {"plugin-members", "quiet-after-term"},
         checkFaultSweep},
        {"message-storm",
         10,
         "every subscribed message at the highest rate with the tool window shown, the heap flat",
         {"plugin-members"},
         checkMessageStorm},
        {"long-walk",
         10,
         "the long random walk of the tool window, the heap flat",
         {"window-walk"},
         checkLongWalk},
    };
    // A misspelt or misplaced need throws here, on the first use of the catalogue, before any
    // check from it can run.
    expectKnownNeeds(all);
    return all;
  }();
  return checks;
}

}  // namespace kelvo::validator
