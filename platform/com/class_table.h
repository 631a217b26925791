#pragma once

#include <functional>
#include <map>
#include <mutex>

#include "platform/com/export.h"
#include "platform/com/unknown.h"

namespace kelvo::com {

// The process's table of creatable classes: the host registers its own
// classes here, and modules create them by class id.
class KELVO_COM_API ClassTable {
 public:
  using Factory = std::function<Ptr<Unknown>()>;

  static ClassTable& process();

  void registerClass(const Guid& clsid, Factory factory);
  void unregisterClass(const Guid& clsid);
  bool has(const Guid& clsid) const;

  // A new object of the class, asked for interface iid: the interface pointer
  // with one reference. Fails with class-not-registered or no-interface.
  void* createInstance(const Guid& clsid, const Guid& iid) const;

 private:
  mutable std::mutex mutex_;
  std::map<Guid, Factory> factories_;
};

template <class I>
Ptr<I> createInstance(const Guid& clsid) {
  return Ptr<I>::adopt(static_cast<I*>(ClassTable::process().createInstance(clsid, I::iid)));
}

}  // namespace kelvo::com
