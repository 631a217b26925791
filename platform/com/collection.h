#pragma once

#include <string>
#include <vector>

#include "platform/com/collection_interface.h"
#include "platform/com/dispatch.h"

namespace kelvo::com {

// The collection as an object of its own, with its members by name.
class KELVO_COM_API Collection : public DispatchObject<Collection, ICollection> {
 public:
  void add(const Variant& item, const Variant& key = Variant::missing()) override;
  std::int32_t count() override { return static_cast<std::int32_t>(entries_.size()); }
  Variant item(const Variant& indexOrKey) override;
  void remove(const Variant& indexOrKey) override;
  std::vector<Variant> items() override;

  static const DispatchTable<Collection>& table();

 private:
  std::size_t positionOf(const Variant& indexOrKey) const;

  struct Entry {
    Variant item;
    std::string key;  // empty when none was given
  };
  std::vector<Entry> entries_;
};

}  // namespace kelvo::com
