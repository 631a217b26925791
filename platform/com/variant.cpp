#include "platform/com/variant.h"

#include <locale.h>
#include <stdlib.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

#include "platform/com/dispatch.h"

namespace kelvo::com {

namespace {

bool isDigit(char c) noexcept {
  return c >= '0' && c <= '9';
}

// A double from text, as the automation rules read numeric text: optional
// blanks around a decimal number with an optional sign, fraction and
// exponent. Anything else ("inf", "0x10", "1,5", "") is a type mismatch,
// whatever the process's locale says.
double numberFromText(std::string_view text) {
  std::size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string_view::npos) throw Error::typeMismatch();
  const std::size_t end = text.find_last_not_of(" \t") + 1;
  const bool negative = text[begin] == '-';
  if (text[begin] == '+' || negative) ++begin;
  const std::string_view number = text.substr(begin, end - begin);

  std::size_t i = 0;
  std::size_t mantissaDigits = 0;
  while (i < number.size() && isDigit(number[i])) ++i, ++mantissaDigits;
  if (i < number.size() && number[i] == '.') {
    ++i;
    while (i < number.size() && isDigit(number[i])) ++i, ++mantissaDigits;
  }
  if (mantissaDigits == 0) throw Error::typeMismatch();
  if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
    ++i;
    if (i < number.size() && (number[i] == '+' || number[i] == '-')) ++i;
    const std::size_t exponentStart = i;
    while (i < number.size() && isDigit(number[i])) ++i;
    if (i == exponentStart) throw Error::typeMismatch();
  }
  if (i != number.size()) throw Error::typeMismatch();

  // The syntax is checked; strtod in the "C" locale reads the value and says
  // whether it is too large (too small to hold reads as zero).
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
  const std::string digits(number);
  errno = 0;
  const double value = strtod_l(digits.c_str(), nullptr, cLocale);
  if (errno == ERANGE && std::isinf(value)) throw Error::overflow();
  return negative ? -value : value;
}

// Rounds half to even and checks the 32-bit range (NaN is outside it).
std::int32_t i4FromDouble(double value) {
  const double r = std::nearbyint(value);
  if (!(r >= std::numeric_limits<std::int32_t>::min() &&
        r <= std::numeric_limits<std::int32_t>::max())) {
    throw Error::overflow();
  }
  return static_cast<std::int32_t>(r);
}

template <class T>
T narrow(std::int32_t value) {
  if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max()) {
    throw Error::overflow();
  }
  return static_cast<T>(value);
}

}  // namespace

std::string formatDouble(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  if (value == 0) return "0";  // also the negative zero
  // At 15 significant digits with trailing zeros dropped, the form is the
  // shortest one: two different numbers of at most 15 digits never round to
  // the same double. Fixed notation from 1E-4 up to below 1E+15; beyond, the
  // exponent has a sign and at least two digits ("1E-05", "1E+20",
  // "1.5E+300"), as the general format writes it.
  char buf[40];
  const auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
  std::string text(buf, result.ptr);
  if (const auto e = text.find('e'); e != std::string::npos) text[e] = 'E';
  return text;
}

Variant::Variant(std::vector<Variant> items) : kind_(Kind::Array) {
  u_.array = new std::vector<Variant>(std::move(items));
}

Variant Variant::boolean(std::int16_t raw) noexcept {
  Variant v(Kind::Bool);
  v.u_.b = raw;
  return v;
}

Variant Variant::byRef(Variant& target) noexcept {
  Variant v(Kind::ByRef);
  v.u_.ref = &target.deref();
  return v;
}

Variant Variant::object(const Ptr<Unknown>& object) noexcept {
  Variant v(Kind::Object);
  v.u_.object = {object.get(), nullptr};
  if (Unknown* u = object.get()) u->addRef();
  return v;
}

void Variant::copyHeavy(const Variant& o) {
  switch (o.kind_) {
    case Kind::Str:
      std::construct_at(&u_.text, o.u_.text);
      return;
    case Kind::Object:
      u_.object = o.u_.object;
      if (u_.object.unknown) u_.object.unknown->addRef();
      return;
    case Kind::Array:
      u_.array = new std::vector<Variant>(*o.u_.array);
      return;
    default:
      return;
  }
}

void Variant::moveHeavy(Variant& o) noexcept {
  switch (o.kind_) {
    case Kind::Str:
      std::construct_at(&u_.text, std::move(o.u_.text));
      std::destroy_at(&o.u_.text);
      return;
    case Kind::Object:
      u_.object = std::exchange(o.u_.object, ObjectRef{nullptr, nullptr});
      return;
    case Kind::Array:
      u_.array = std::exchange(o.u_.array, nullptr);
      return;
    default:
      return;
  }
}

void Variant::destroyHeavy() noexcept {
  switch (kind_) {
    case Kind::Str:
      std::destroy_at(&u_.text);
      break;
    case Kind::Object:
      if (u_.object.unknown) u_.object.unknown->release();
      break;
    case Kind::Array:
      delete u_.array;
      break;
    default:
      break;
  }
  kind_ = Kind::Empty;
}

Variant& Variant::assignHeavy(const Variant& o) {
  if (this != &o) *this = Variant(o);
  return *this;
}

Variant& Variant::moveAssignHeavy(Variant&& o) noexcept {
  if (this != &o) {
    // Taken out first: `o` may live inside what this value lets go of.
    Variant taken(std::move(o));
    if (heavy()) destroyHeavy();
    kind_ = taken.kind_;
    if (taken.heavy()) {
      moveHeavy(taken);
    } else {
      u_.bits = taken.u_.bits;
    }
    taken.kind_ = Kind::Empty;
  }
  return *this;
}

const std::string& Variant::rawText() const noexcept {
  static const std::string none;
  const Variant& v = deref();
  return v.kind_ == Kind::Str ? v.u_.text : none;
}

std::int16_t Variant::convertToI2() const {
  // Rounding first and narrowing then fails exactly where rounding straight
  // to 16 bits would.
  return narrow<std::int16_t>(toI4());
}

std::int32_t Variant::convertToI4() const {
  const Variant& v = *this;
  switch (v.kind_) {
    case Kind::Empty:
      return 0;
    case Kind::I2:
      return v.u_.i2;
    case Kind::I4:
      return v.u_.i4;
    case Kind::UI1:
      return v.u_.ui1;
    case Kind::Bool:
      return v.u_.b;
    case Kind::R8:
      return i4FromDouble(v.u_.r8);
    case Kind::Str:
      return i4FromDouble(numberFromText(v.u_.text));
    default:
      throw Error::typeMismatch();
  }
}

std::uint8_t Variant::toUI1() const {
  return narrow<std::uint8_t>(toI4());
}

double Variant::convertToR8() const {
  const Variant& v = *this;
  switch (v.kind_) {
    case Kind::R8:
      return v.u_.r8;
    case Kind::Str:
      return numberFromText(v.u_.text);
    default:
      return v.toI4();
  }
}

bool Variant::convertToBool() const {
  const Variant& v = *this;
  switch (v.kind_) {
    case Kind::Empty:
    case Kind::Null:
      return false;
    case Kind::I2:
      return v.u_.i2 != 0;
    case Kind::I4:
      return v.u_.i4 != 0;
    case Kind::UI1:
      return v.u_.ui1 != 0;
    case Kind::Bool:
      return v.u_.b != 0;
    case Kind::R8:
      return v.u_.r8 != 0.0;
    case Kind::Str:
      if (equalsIgnoreCase(v.u_.text, "True")) return true;
      if (equalsIgnoreCase(v.u_.text, "False")) return false;
      return numberFromText(v.u_.text) != 0.0;
    default:
      throw Error::typeMismatch();
  }
}

std::string Variant::toText() const {
  const Variant& v = deref();
  switch (v.kind_) {
    case Kind::Empty:
      return {};
    case Kind::Null:
      return "Null";
    case Kind::I2:
      return std::to_string(v.u_.i2);
    case Kind::I4:
      return std::to_string(v.u_.i4);
    case Kind::UI1:
      return std::to_string(v.u_.ui1);
    case Kind::Bool:
      return formatBool(v.u_.b);
    case Kind::R8:
      return formatDouble(v.u_.r8);
    case Kind::Str:
      return v.u_.text;
    default:
      throw Error::typeMismatch();
  }
}

Ptr<Unknown> Variant::toObject() const {
  const Variant& v = deref();
  if (v.kind_ == Kind::Object) return Ptr<Unknown>(v.u_.object.unknown);
  if (v.kind_ == Kind::Empty) return {};
  throw Error::typeMismatch();
}

Ptr<IDispatch> Variant::toDispatch() const {
  const Variant& v = deref();
  if (v.kind_ != Kind::Object && v.kind_ != Kind::Empty) throw Error::typeMismatch();
  if (v.kind_ == Kind::Empty || !v.u_.object.unknown) throw Error::objectNotSet();
  // The value holds its reference for the length of this call; the answer
  // carries its own.
  if (v.u_.object.dispatch) return Ptr<IDispatch>(v.u_.object.dispatch);
  Ptr<IDispatch> d = query<IDispatch>(v.u_.object.unknown);
  if (!d) throw Error::noInterface();
  return d;
}

const std::vector<Variant>& Variant::items() const& {
  const Variant& v = deref();
  if (v.kind_ != Kind::Array) throw Error::typeMismatch();
  return *v.u_.array;
}

std::vector<Variant> Variant::items() && {
  // A by-reference value hands over a copy: the caller's value stays.
  if (kind_ != Kind::Array) return static_cast<const Variant&>(*this).items();
  return std::move(*u_.array);
}

std::string_view Variant::kindName(Kind kind) noexcept {
  switch (kind) {
    case Kind::Empty:
      return "EMPTY";
    case Kind::Missing:
      return "MISSING";
    case Kind::Null:
      return "NULL";
    case Kind::I2:
      return "I2";
    case Kind::I4:
      return "I4";
    case Kind::UI1:
      return "UI1";
    case Kind::Bool:
      return "BOOL";
    case Kind::R8:
      return "R8";
    case Kind::Str:
      return "STR";
    case Kind::Object:
      return "OBJ";
    case Kind::Array:
      return "ARRAY";
    case Kind::ByRef:
      return "REF";
  }
  return "?";
}

}  // namespace kelvo::com
