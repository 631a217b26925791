#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/com/bool16.h"
#include "platform/com/export.h"
#include "platform/com/unknown.h"

namespace kelvo::com {

struct IDispatch;

// The tagged value of the component model.
class KELVO_COM_API Variant {
 public:
  enum class Kind : std::uint8_t {
    Empty,
    Missing,  // an optional argument that was not supplied
    Null,
    I2,
    I4,
    UI1,
    Bool,  // 16-bit: true is -1
    R8,
    Str,  // UTF-8
    Object,
    Array,  // one-dimensional, of tagged values
    ByRef,  // points at the caller's value, which the callee may replace
  };

  Variant() noexcept = default;
  Variant(std::int16_t v) noexcept : kind_(Kind::I2) { u_.i2 = v; }
  Variant(std::int32_t v) noexcept : kind_(Kind::I4) { u_.i4 = v; }
  Variant(std::uint8_t v) noexcept : kind_(Kind::UI1) { u_.ui1 = v; }
  Variant(double v) noexcept : kind_(Kind::R8) { u_.r8 = v; }
  Variant(bool v) noexcept : kind_(Kind::Bool) { u_.b = v ? -1 : 0; }
  Variant(Bool16 v) noexcept : kind_(Kind::Bool) { u_.b = v.raw(); }
  Variant(std::string v) noexcept : kind_(Kind::Str) { std::construct_at(&u_.text, std::move(v)); }
  Variant(std::string_view v) : kind_(Kind::Str) { std::construct_at(&u_.text, v); }
  Variant(const char* v) : kind_(Kind::Str) { std::construct_at(&u_.text, v); }
  // An interface that is a dispatch interface is kept as such, so calls by
  // name need not ask the object for it again.
  template <class T>
  Variant(const Ptr<T>& object) noexcept : kind_(Kind::Object) {
    T* p = object.get();
    u_.object = {p ? static_cast<Unknown*>(p) : nullptr, nullptr};
    if constexpr (std::is_convertible_v<T*, IDispatch*>) u_.object.dispatch = p;
    if (p) u_.object.unknown->addRef();
  }
  // Takes over the reference the pointer holds.
  template <class T>
  Variant(Ptr<T>&& object) noexcept : kind_(Kind::Object) {
    T* p = object.detach();
    u_.object = {p ? static_cast<Unknown*>(p) : nullptr, nullptr};
    if constexpr (std::is_convertible_v<T*, IDispatch*>) u_.object.dispatch = p;
  }
  Variant(std::vector<Variant> items);
  // A raw pointer would otherwise become a boolean.
  template <class T>
  Variant(T*) = delete;

  static Variant missing() noexcept { return Variant(Kind::Missing); }
  static Variant null() noexcept { return Variant(Kind::Null); }
  // A 16-bit boolean with the given raw value (any non-zero value is true).
  static Variant boolean(std::int16_t raw) noexcept;
  // A reference to `target`, which must outlive the call it is passed to.
  static Variant byRef(Variant& target) noexcept;
  // An object reference holding exactly this interface pointer, unconverted.
  static Variant object(const Ptr<Unknown>& object) noexcept;

  Variant(const Variant& o) : kind_(o.kind_) {
    if (o.heavy()) {
      copyHeavy(o);
    } else {
      u_.bits = o.u_.bits;
    }
  }
  Variant(Variant&& o) noexcept : kind_(o.kind_) {
    if (o.heavy()) {
      moveHeavy(o);
    } else {
      u_.bits = o.u_.bits;
    }
    o.kind_ = Kind::Empty;
  }
  // Plain kinds are copied inline: calls pass them by the million.
  Variant& operator=(const Variant& o) {
    if (heavy() || o.heavy()) return assignHeavy(o);
    kind_ = o.kind_;
    u_.bits = o.u_.bits;
    return *this;
  }
  Variant& operator=(Variant&& o) noexcept {
    if (heavy() || o.heavy()) return moveAssignHeavy(std::move(o));
    if (this != &o) {
      kind_ = o.kind_;
      u_.bits = o.u_.bits;
      o.kind_ = Kind::Empty;
    }
    return *this;
  }
  ~Variant() {
    if (heavy()) destroyHeavy();
  }

  Kind kind() const noexcept { return kind_; }
  bool isByRef() const noexcept { return kind_ == Kind::ByRef; }
  // The value itself: the referenced value for ByRef, else this one.
  const Variant& deref() const noexcept { return kind_ == Kind::ByRef ? *u_.ref : *this; }
  Variant& deref() noexcept { return kind_ == Kind::ByRef ? *u_.ref : *this; }
  bool isEmpty() const noexcept { return deref().kind_ == Kind::Empty; }
  bool isMissing() const noexcept { return deref().kind_ == Kind::Missing; }

  // Conversions by the automation rules; each fails with the overflow or the
  // type-mismatch error where the value does not fit.
  std::int16_t toI2() const {
    const Variant& v = deref();
    return v.kind_ == Kind::I2 ? v.u_.i2 : v.convertToI2();
  }
  std::int32_t toI4() const {
    const Variant& v = deref();
    return v.kind_ == Kind::I4 ? v.u_.i4 : v.convertToI4();
  }
  std::uint8_t toUI1() const;
  double toR8() const {
    const Variant& v = deref();
    return v.kind_ == Kind::R8 ? v.u_.r8 : v.convertToR8();
  }
  bool toBool() const {  // empty and null are false
    const Variant& v = deref();
    return v.kind_ == Kind::Bool ? v.u_.b != 0 : v.convertToBool();
  }
  std::int16_t toBoolRaw() const { return toBool() ? -1 : 0; }
  // A boolean keeps its stored value; any other kind converts by toBool.
  Bool16 toBool16() const {
    return deref().kind_ == Kind::Bool ? Bool16::fromRaw(deref().u_.b) : Bool16(toBool());
  }
  std::string toText() const;         // the natural text form
  Ptr<Unknown> toObject() const;      // empty for an empty value; type mismatch for others
  Ptr<IDispatch> toDispatch() const;  // fails with "object not set" when empty
  // The dispatch interface the value was made from, without a reference of
  // its own; none when it was made from another interface (or is no object).
  IDispatch* heldDispatch() const noexcept {
    const Variant& v = deref();
    return v.kind_ == Kind::Object ? v.u_.object.dispatch : nullptr;
  }
  // The array's elements. A temporary value hands them over, so that
  // `for (const Variant& v : get(o, "_NewEnum").items())` is safe.
  const std::vector<Variant>& items() const&;
  std::vector<Variant> items() &&;

  // The raw payload without conversion (valid only for the matching kind).
  std::int16_t rawI2() const noexcept { return deref().u_.i2; }
  std::int32_t rawI4() const noexcept { return deref().u_.i4; }
  std::uint8_t rawUI1() const noexcept { return deref().u_.ui1; }
  std::int16_t rawBool() const noexcept { return deref().u_.b; }
  double rawR8() const noexcept { return deref().u_.r8; }
  // Empty for a value of another kind.
  const std::string& rawText() const noexcept;

  // The kind's short name as the call log writes it: I2, I4, UI1, BOOL, R8,
  // STR, OBJ, EMPTY, MISSING, NULL, ARRAY.
  static std::string_view kindName(Kind kind) noexcept;

 private:
  explicit Variant(Kind kind) noexcept : kind_(kind) {}
  // The conversions of the kinds other than the target's own.
  std::int16_t convertToI2() const;
  std::int32_t convertToI4() const;
  double convertToR8() const;
  bool convertToBool() const;
  // Text, objects and arrays own what they hold; the other kinds are
  // plain bits.
  bool heavy() const noexcept {
    return kind_ == Kind::Str || kind_ == Kind::Object || kind_ == Kind::Array;
  }
  Variant& assignHeavy(const Variant& o);
  Variant& moveAssignHeavy(Variant&& o) noexcept;
  void copyHeavy(const Variant& o);
  void moveHeavy(Variant& o) noexcept;
  void destroyHeavy() noexcept;

  // An object reference: one reference held on `unknown`, and the same
  // object as its dispatch interface when that is known.
  struct ObjectRef {
    Unknown* unknown;
    IDispatch* dispatch;
  };
  union Payload {
    Payload() noexcept : bits(0) {}
    ~Payload() {}
    std::uint64_t bits;  // the payload of every plain kind, for copying
    std::int16_t i2;
    std::int32_t i4;
    std::uint8_t ui1;
    std::int16_t b;
    double r8;
    Variant* ref;
    ObjectRef object;
    std::string text;
    std::vector<Variant>* array;
  };

  Payload u_;
  Kind kind_ = Kind::Empty;
};

// Text forms of the plain kinds, shared by every caller that shows a value.
KELVO_COM_API std::string formatDouble(double value);
inline std::string formatBool(std::int16_t raw) {
  return raw != 0 ? "True" : "False";
}

}  // namespace kelvo::com
