// SPDX-License-Identifier: Apache-2.0
#include "windows/dispatch/dispatch_adapter.h"

#include "windows/dispatch/call_error.h"

namespace windows::dispatch {

DispatchAdapter::DispatchAdapter(std::shared_ptr<ObjectCache> cache, ComRef<IDispatch> object)
    : cache_(std::move(cache)), client_(std::move(object)) {}

DispatchAdapter::~DispatchAdapter() {
  if (identity_ != nullptr) cache_->Forget({identity_, type_});
}

std::string DispatchAdapter::GetText(const Member& member,
                                     std::initializer_list<VARIANT> arguments) {
  return TextOf(*client_.Invoke(member, arguments).get(), member.name);
}

bool DispatchAdapter::GetBool(const Member& member, std::initializer_list<VARIANT> arguments) {
  return BoolOf(*client_.Invoke(member, arguments).get(), member.name);
}

std::int32_t DispatchAdapter::GetInt32(const Member& member,
                                       std::initializer_list<VARIANT> arguments) {
  return Int32Of(*client_.Invoke(member, arguments).get(), member.name);
}

double DispatchAdapter::GetDouble(const Member& member, std::initializer_list<VARIANT> arguments) {
  return DoubleOf(*client_.Invoke(member, arguments).get(), member.name);
}

IUnknown* ObjectCache::IdentityOf(IDispatch* object) {
  IUnknown* identity = nullptr;
  ThrowIfFailed(object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)), nullptr,
                "IUnknown");
  // The adapter keeps the object alive, so the pointer stays its identity.
  identity->Release();
  return identity;
}

void ObjectCache::Forget(const Key& key) {
  auto found = adapters_.find(key);
  // A new adapter may already stand for a new object at the same address.
  if (found != adapters_.end() && found->second.expired()) adapters_.erase(found);
}

}  // namespace windows::dispatch
