/*
 * Compares values, writes them out for messages and converts variants into them. Equality needs
 * the same kind first, then looks at the one field that kind uses. An array keeps just its element
 * count, held in the number field, so its contents play no part in comparing or describing it.
 */
#include "host/scenario_runner/value.h"

#include "host/scenario_runner/lexer.h"

namespace kelvo::scenario {

bool Value::operator==(const Value& o) const {
  if (kind != o.kind) return false;
  switch (kind) {
    case Kind::Text:
      return text == o.text;
    case Kind::Number:
      // An exact comparison of doubles, without tolerance.
      return number == o.number;
    case Kind::Boolean:
      return boolean == o.boolean;
    case Kind::Options:
      return options == o.options;
    case Kind::Array:
      // Two arrays of 3 values are equal whatever the values are.
      return number == o.number;
    default:
      // The remaining kinds carry no content, so any two objects are equal, as are two Nulls.
      return true;
  }
}

std::string Value::describe() const {
  switch (kind) {
    case Kind::Empty:
      return "Empty";
    case Kind::Text:
      return shownText(text);
    case Kind::Number:
      return com::formatDouble(number);
    case Kind::Boolean:
      return boolean ? "True" : "False";
    case Kind::Object:
      return "an object";
    case Kind::Array:
      return "an array of " + com::formatDouble(number) + " values";
    case Kind::Null:
      return "Null";
    case Kind::Missing:
      return "a missing value";
    case Kind::Options: {
      // Without pairs the loop below would give an empty text, which would show nothing in a
      // message.
      if (options.empty()) return "an empty option list";
      std::string out;
      for (const Option& o : options) {
        if (!out.empty()) out += ' ';
        out += shownText(o.caption) + "=" + shownText(o.key);
      }
      return out;
    }
  }
  return {};
}

Value fromVariant(const com::Variant& variant) {
  // Follows a reference first, so that the switch sees the kind of the value referred to.
  const com::Variant& v = variant.deref();
  using K = com::Variant::Kind;
  switch (v.kind()) {
    case K::Empty:
      return Value::empty();
    case K::Missing:
      return Value{Value::Kind::Missing, {}, 0, false, {}};
    case K::Null:
      return Value{Value::Kind::Null, {}, 0, false, {}};
    case K::I2:
      // The integer kinds and R8 all become a double, so an I2 of 5 equals an I4 of 5.
      return Value::ofNumber(v.rawI2());
    case K::I4:
      return Value::ofNumber(v.rawI4());
    case K::UI1:
      return Value::ofNumber(v.rawUI1());
    case K::R8:
      return Value::ofNumber(v.rawR8());
    case K::Bool:
      return Value::ofBoolean(v.rawBool() != 0);
    case K::Str:
      return Value::ofText(v.rawText());
    case K::Array:
      return Value{Value::Kind::Array, {}, static_cast<double>(v.items().size()), false, {}};
    default:
      return Value::object();
  }
}

}  // namespace kelvo::scenario
