#pragma once

#include <cstdint>
#include <vector>

#include "platform/com/dispatch_interface.h"

namespace kelvo::com {

// The automation collection: items in order, each with an optional key.
// By name it answers Add(item [, key]), Count, Item(index from 1 or key),
// Remove(index or key) and _NewEnum (the items, in order, as an array).
// Item is the default member (dispidValue), _NewEnum stands at dispidNewEnum.
struct ICollection : IDispatch {
  using Base = IDispatch;
  static constexpr Guid iid = Guid::parse("{A4C46780-499F-101B-BB78-00AA00383CBB}");

  // Appends at the end; a key already present fails with an invalid-call error.
  virtual void add(const Variant& item, const Variant& key = Variant::missing()) = 0;
  virtual std::int32_t count() = 0;
  // 1-based position or key; outside the range fails with subscript out of range.
  virtual Variant item(const Variant& indexOrKey) = 0;
  virtual void remove(const Variant& indexOrKey) = 0;
  // The items in order, for enumeration.
  virtual std::vector<Variant> items() = 0;

 protected:
  ~ICollection() = default;
};

}  // namespace kelvo::com
