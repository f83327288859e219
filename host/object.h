#pragma once
// Base of every host object. Identity is pointer identity of the shared
// object: two references denote the same object when .get() is equal.
#include <memory>

namespace host {

class Object {
 public:
  virtual ~Object() = default;
};

template <class A, class B>
bool SameObject(const std::shared_ptr<A>& a, const std::shared_ptr<B>& b) {
  return static_cast<const Object*>(a.get()) == static_cast<const Object*>(b.get());
}

// A live event subscription; releasing it disconnects the handler.
class Connection {
 public:
  virtual ~Connection() = default;
};
using ConnectionPtr = std::unique_ptr<Connection>;

}  // namespace host
