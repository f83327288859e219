// SPDX-License-Identifier: Apache-2.0
#pragma once
// Base of every host object. Identity is pointer identity of the shared
// object: two references denote the same object when .get() is equal.
//
// Members that hand out a list or a name by const reference give the host's
// own copy. It stays valid until the same member is called again on the
// same object, or until what it describes goes (its item is removed from
// the drawing, its document closes, the object is released): a caller that
// may cause either while it still reads the answer keeps a copy first.
// Members that hand out an object in place, as a plain pointer, follow the
// same rule: a caller that keeps the object asks for the counted reference.
// Text arguments taken as std::string_view are read during the call only
// and must not point into what the call removes.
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
