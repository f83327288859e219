// SPDX-License-Identifier: Apache-2.0
#pragma once
// A counted reference to a COM object: AddRef when taken, Release when
// dropped, so no path leaks or over-releases one.
#include <utility>

namespace platform::win32 {

template <class T>
class ComRef {
 public:
  ComRef() = default;
  // Takes `object` and adds a reference of its own.
  explicit ComRef(T* object) : object_(object) {
    if (object_) object_->AddRef();
  }
  // Takes over the reference a COM call handed out.
  static ComRef Adopt(T* object) {
    ComRef ref;
    ref.object_ = object;
    return ref;
  }
  ComRef(const ComRef& other) : ComRef(other.object_) {}
  ComRef(ComRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  ComRef& operator=(ComRef other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~ComRef() {
    if (object_) object_->Release();
  }

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }
  // The slot for a COM call that hands out a reference; drops the old one.
  T** Put() {
    *this = ComRef();
    return &object_;
  }
  // Hands the reference to the caller, who then releases it.
  T* Detach() { return std::exchange(object_, nullptr); }

 private:
  T* object_ = nullptr;
};

}  // namespace platform::win32
