#pragma once

// The calls of `expect call`: OBJECT.MEMBER(ARGS), each argument its kind
// and value (`I2 5`, `&I4 5`, `STR "an"`, `OBJ`), `*` for any value of the
// kind, or `*` alone for any argument. Matched against the call log's
// records; a property read or write is written like a call.

#include <optional>
#include <string>
#include <vector>

#include "host/scenario_runner/value.h"
#include "platform/com/call_log.h"

namespace kelvo::scenario {

// A value written without its kind (`"Plugin Test"`, `5`, `True`) stands for
// STR, any number kind, or BOOL.
struct ArgPattern {
  bool anyArgument = false;                // `*` alone
  std::optional<com::Variant::Kind> kind;  // nothing: the value's own kind
  bool byRef = false;
  std::optional<Value> value;  // nothing: any value of the kind (or a kind without one)
};

struct CallPattern {
  std::string object;
  std::string member;
  std::vector<ArgPattern> args;

  // Object and member ignore letter case, as calls by name do.
  bool matches(const com::CallRecord& call) const;
  std::string describe() const;
};

// The kinds an argument pattern may name, by the call log's short names.
std::optional<com::Variant::Kind> argumentKind(std::string_view name);
// Whether arguments of this kind carry a value (OBJ, EMPTY, MISSING, NULL do not).
bool kindHasValue(com::Variant::Kind kind);

// A recorded call in the pattern notation, so that a failure shows it as a
// scenario would write it.
std::string describeCall(const com::CallRecord& call);

}  // namespace kelvo::scenario
