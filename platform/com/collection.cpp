/*
 * Keeps items in insertion order in one vector, found by a linear search on the key or by a
 * 1-based position. Reading and removing both resolve their argument through positionOf, so they
 * fail alike, and the dispatch table offers the same operations by name.
 */
#include "platform/com/collection.h"

namespace kelvo::com {

void Collection::add(const Variant& item, const Variant& key) {
  std::string k;
  if (!key.isMissing() && !key.isEmpty()) {
    k = key.toText();
    for (const Entry& e : entries_) {
      if (!e.key.empty() && equalsIgnoreCase(e.key, k)) {
        throw Error(codes::invalidCall, "This key is already associated with an element: " + k);
      }
    }
  }
  entries_.push_back(Entry{item.deref(), std::move(k)});
}

std::size_t Collection::positionOf(const Variant& indexOrKey) const {
  const Variant& v = indexOrKey.deref();
  // Text is taken as a key even when it looks like a number: "2" seeks the key "2", while the
  // integer 2 means the second item.
  if (v.kind() == Variant::Kind::Str) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (!entries_[i].key.empty() && equalsIgnoreCase(entries_[i].key, v.rawText())) return i;
    }
    throw Error(codes::subscriptOutOfRange, "Subscript out of range: " + v.rawText());
  }
  const std::int32_t index = v.toI4();
  // Index 0 has to be refused by the first test, since it passes the size test and would give
  // position -1.
  if (index < 1 || static_cast<std::size_t>(index) > entries_.size()) {
    throw Error(codes::subscriptOutOfRange, "Subscript out of range: " + std::to_string(index));
  }
  return static_cast<std::size_t>(index - 1);
}

Variant Collection::item(const Variant& indexOrKey) {
  return entries_[positionOf(indexOrKey)].item;
}

void Collection::remove(const Variant& indexOrKey) {
  // Later items move down one position: after removing 1 of 3, the former item 3 answers to 2.
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(positionOf(indexOrKey)));
}

std::vector<Variant> Collection::items() {
  std::vector<Variant> out;
  out.reserve(entries_.size());
  for (const Entry& e : entries_) out.push_back(e.item);
  return out;
}

const DispatchTable<Collection>& Collection::table() {
  static const DispatchTable<Collection> t = [] {
    DispatchTable<Collection> d;
    d.method("Add", [](Collection& c, const Variant& item, std::optional<Variant> key) {
      c.add(item, key.value_or(Variant::missing()));
    });
    d.get("Count", &Collection::count);
    d.get("Item", &Collection::item, dispidValue);
    d.method("Remove", &Collection::remove);
    d.get("_NewEnum", &Collection::items, dispidNewEnum);
    return d;
  }();
  return t;
}

}  // namespace kelvo::com
