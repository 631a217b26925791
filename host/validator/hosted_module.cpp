/*
 * Puts a module into a fresh host and takes it out again in a fixed order: record boxes, watch the
 * thread, run the caller's hook, load. On the way out the plug-in is shut down before the host is
 * destroyed, with the event loop's work run after each.
 */
#include "host/validator/hosted_module.h"

#include <malloc.h>

#include <QCoreApplication>
#include <QEvent>

#include "host/validator/check.h"
#include "host/validator/step_board.h"

namespace kelvo::validator {

// boxes_ is declared before host_, so boxes are caught before the host exists and the former sink
// returns only after it is gone.
HostedModule::HostedModule(const std::string& module, Watch watch)
    : boxes_(std::move(watch.box)), host_(std::make_unique<host::Host>()) {
  // A host answers on its own thread only.
  host_->calls().watchThread(&StepBoard::noteStrayCall);
  if (watch.beforeLoading) watch.beforeLoading(*host_);
  const auto plugins = host_->loadModule(module);
  expect(!plugins.empty(), "the module gave the host no plug-in");
  plugin_ = plugins.front();
}

HostedModule::~HostedModule() {
  shutdown();
  host_.reset();
  settle();
}

HostedModule::Boxes::Boxes(std::function<void(const forms::Box&)> watch)
    : previous_(forms::setBoxSink([watch = std::move(watch)](const forms::Box& shown) {
        if (watch) watch(shown);
      })) {}

HostedModule::Boxes::~Boxes() {
  forms::setBoxSink(std::move(previous_));
}

void HostedModule::shutdown() {
  host_->shutdown();
  settle();
}

void settle() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::size_t heapInUse() {
  return ::mallinfo2().uordblks;
}

}  // namespace kelvo::validator
