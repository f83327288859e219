// SPDX-License-Identifier: Apache-2.0
#pragma once
// The reference count of a COM object of our own: AddRef and Release over
// one count for all the interfaces it implements, and the object deletes
// itself when the last reference goes. It starts with one reference, the
// creator's (take it with ComRef::Adopt). Every such object also counts
// among the module's live objects while it exists: a DLL may be unloaded
// only while none lives (DllCanUnloadNow), since their code is the DLL's.
#include <atomic>

#include "windows/services/ole_header.h"

namespace platform::win32 {

// How many RefCounted objects of this module (the program, or the DLL
// that links this library) exist now.
long LiveObjects();

namespace detail {
void ObjectMade();
void ObjectGone();
}  // namespace detail

template <class... Interfaces>
class RefCounted : public Interfaces... {
 public:
  RefCounted(const RefCounted&) = delete;
  RefCounted& operator=(const RefCounted&) = delete;

  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }
  // The references held now.
  ULONG References() const { return references_; }

 protected:
  RefCounted() { detail::ObjectMade(); }
  virtual ~RefCounted() { detail::ObjectGone(); }

 private:
  std::atomic<ULONG> references_{1};
};

}  // namespace platform::win32
