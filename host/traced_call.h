#pragma once

// A call of the host into a plug-in or its module, entered in a call log
// around the call: the log sees its arguments, then its answer or its
// failure. Whatever the plug-in raises comes back as com::Error.

#include <exception>
#include <span>
#include <string>
#include <string_view>

#include "platform/com/call_log.h"
#include "platform/com/dispatch.h"

namespace kelvo::host {

template <class F>
com::Variant tracedCall(com::CallLog& log, std::string_view object, std::string_view member,
                        com::CallKind kind, std::span<const com::Variant> args, F&& run) {
  com::CallLog::Entry entry = log.enter(object, member, kind, args);
  try {
    com::Variant result = run();
    entry.succeeded(result);
    return result;
  } catch (const com::Error& e) {
    entry.failed(e);
    throw;
  } catch (const std::exception& e) {
    const com::Error error(com::codes::fail, std::string("the plug-in raised: ") + e.what());
    entry.failed(error);
    throw error;
  } catch (...) {
    const com::Error error(com::codes::fail, "the plug-in raised an unknown exception");
    entry.failed(error);
    throw error;
  }
}

}  // namespace kelvo::host
