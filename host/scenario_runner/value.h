#pragma once

// A value as a scenario writes it and as the runner reads it back: a text, a
// number, a boolean, Empty, an option list (its "caption"="key" pairs in
// order) or an object. Expected and actual values compare with ==; an
// expectation shows both in the scenario's own notation.

#include <string>
#include <utility>
#include <vector>

#include "platform/com/variant.h"

namespace kelvo::scenario {

struct Option {
  std::string caption;
  std::string key;
  bool operator==(const Option&) const = default;
};

struct Value {
  enum class Kind { Empty, Text, Number, Boolean, Options, Object, Array, Null, Missing };

  Kind kind = Kind::Empty;
  std::string text;
  double number = 0;  // also an array's size
  bool boolean = false;
  std::vector<Option> options;

  static Value empty() { return {}; }
  static Value ofText(std::string t) { return Value{Kind::Text, std::move(t), 0, false, {}}; }
  static Value ofNumber(double n) { return Value{Kind::Number, {}, n, false, {}}; }
  static Value ofBoolean(bool b) { return Value{Kind::Boolean, {}, 0, b, {}}; }
  static Value ofOptions(std::vector<Option> o) {
    return Value{Kind::Options, {}, 0, false, std::move(o)};
  }
  static Value object() { return Value{Kind::Object, {}, 0, false, {}}; }

  // Texts, numbers and booleans by their content; kinds never convert.
  bool operator==(const Value& o) const;

  // The scenario notation: "text", 5, -1.5, True, Empty, "a"="1" "b"="2".
  std::string describe() const;
};

// A tagged value the host or the plug-in handed back, by its kind. An object
// becomes Kind::Object; the caller turns an option list into its pairs.
Value fromVariant(const com::Variant& v);

}  // namespace kelvo::scenario
