#pragma once
// What every COM object of the server shares: its reference count, and its
// place among the server's live objects (server.h) from creation to its
// last Release, which DllCanUnloadNow reports.
#include <atomic>

#include "com/server.h"

namespace com {

template <class Interface>
class ServerObject : public Interface {
 public:
  ServerObject(const ServerObject&) = delete;
  ServerObject& operator=(const ServerObject&) = delete;

  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  // Deletes the object when the last reference goes.
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  // Created with one reference, the creator's.
  ServerObject() { ObjectCreated(); }
  virtual ~ServerObject() { ObjectDestroyed(); }

 private:
  std::atomic<ULONG> references_{1};
};

}  // namespace com
