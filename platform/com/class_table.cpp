/*
 * Maps class ids to factories behind a mutex and creates objects from them, handing out the
 * requested interface rather than the object itself.
 */
#include "platform/com/class_table.h"

namespace kelvo::com {

ClassTable& ClassTable::process() {
  static ClassTable table;
  return table;
}

void ClassTable::registerClass(const Guid& clsid, Factory factory) {
  std::lock_guard lock(mutex_);
  factories_[clsid] = std::move(factory);
}

void ClassTable::unregisterClass(const Guid& clsid) {
  std::lock_guard lock(mutex_);
  factories_.erase(clsid);
}

bool ClassTable::has(const Guid& clsid) const {
  std::lock_guard lock(mutex_);
  return factories_.count(clsid) != 0;
}

void* ClassTable::createInstance(const Guid& clsid, const Guid& iid) const {
  Factory factory;
  {
    std::lock_guard lock(mutex_);
    const auto it = factories_.find(clsid);
    if (it == factories_.end()) {
      throw Error(codes::classNotRegistered, "Class not registered: " + clsid.toString());
    }
    // Copied so that the factory runs after the lock is released: it may use this table itself
    // without deadlocking, and unregistering the class meanwhile cannot destroy it.
    factory = it->second;
  }
  const Ptr<Unknown> object = factory();
  if (!object)
    throw Error(codes::fail, "The class could not create an object: " + clsid.toString());
  void* p = object->queryInterface(iid);
  if (!p) throw Error::noInterface();
  return p;
}

}  // namespace kelvo::com
