#pragma once
// The reference count of a COM object of our own: AddRef and Release over
// one count for all the interfaces it implements, and the object deletes
// itself when the last reference goes. It starts with one reference, the
// creator's (take it with ComRef::Adopt).
#include <atomic>

#include "platform/win32/ole_header.h"

namespace platform::win32 {

template <class... Interfaces>
class RefCounted : public Interfaces... {
 public:
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }
  // The references held now.
  ULONG References() const { return references_; }

 protected:
  RefCounted() = default;
  virtual ~RefCounted() = default;

 private:
  std::atomic<ULONG> references_{1};
};

}  // namespace platform::win32
