// SPDX-License-Identifier: Apache-2.0
#pragma once
// One adapter per automation object: the host's objects are told apart by
// their IUnknown (COM's identity), so asking twice for the same object
// gives the same adapter while it lives, and host::SameObject holds.
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

#include "windows/dispatch/dispatch_client.h"
#include "windows/dispatch/values.h"

namespace windows::dispatch {

class ObjectCache;

// What every adapter holds: the object, its calls, and the cache it
// came from.
class DispatchAdapter {
 public:
  DispatchAdapter(std::shared_ptr<ObjectCache> cache, ComRef<IDispatch> object);
  virtual ~DispatchAdapter();
  DispatchAdapter(const DispatchAdapter&) = delete;
  DispatchAdapter& operator=(const DispatchAdapter&) = delete;

  // The automation object behind the adapter.
  IDispatch* dispatch() const { return client_.get(); }

 protected:
  // Calls on the object.
  DispatchClient& client() { return client_; }
  ObjectCache& cache() { return *cache_; }
  // The cache, for what outlives this adapter (an event connection).
  const std::shared_ptr<ObjectCache>& shared_cache() const { return cache_; }

  // The member's result (a property read or a call, see
  // DispatchClient::Invoke) as the core's type.
  std::string GetText(const Member& member, std::initializer_list<VARIANT> arguments = {});
  bool GetBool(const Member& member, std::initializer_list<VARIANT> arguments = {});
  std::int32_t GetInt32(const Member& member, std::initializer_list<VARIANT> arguments = {});
  double GetDouble(const Member& member, std::initializer_list<VARIANT> arguments = {});
  // The adapter of the object the member gives (null for none).
  template <class Adapter>
  std::shared_ptr<Adapter> GetObject(const Member& member,
                                     std::initializer_list<VARIANT> arguments = {});
  // Calls the member and drops its result.
  void Call(const Member& member, std::initializer_list<VARIANT> arguments = {}) {
    client_.Invoke(member, arguments);
  }
  void Put(const Member& member, const OwnedVariant& value) { client_.Put(member, *value.get()); }

 private:
  friend class ObjectCache;
  std::shared_ptr<ObjectCache> cache_;
  DispatchClient client_;
  IUnknown* identity_ = nullptr;
  std::type_index type_{typeid(void)};
};

class ObjectCache : public std::enable_shared_from_this<ObjectCache> {
 public:
  // The adapter of type `Adapter` for `object`: the living one made for the
  // same IUnknown, or a new one. Null for a null object. Throws host::Error
  // when the object gives no IUnknown.
  template <class Adapter>
  std::shared_ptr<Adapter> Wrap(const ComRef<IDispatch>& object) {
    if (!object) return nullptr;
    const Key key{IdentityOf(object.get()), typeid(Adapter)};
    auto found = adapters_.find(key);
    if (found != adapters_.end()) {
      if (auto living = found->second.lock()) return std::static_pointer_cast<Adapter>(living);
    }
    auto adapter = std::make_shared<Adapter>(shared_from_this(), object);
    adapter->identity_ = key.first;
    adapter->type_ = key.second;
    adapters_[key] = adapter;
    return adapter;
  }

  // The adapter for the object `value` holds (null for none); see Wrap.
  template <class Adapter>
  std::shared_ptr<Adapter> WrapValue(const VARIANT& value, std::string_view member) {
    return Wrap<Adapter>(ObjectOf(value, member));
  }

 private:
  friend class DispatchAdapter;
  using Key = std::pair<IUnknown*, std::type_index>;
  static IUnknown* IdentityOf(IDispatch* object);
  void Forget(const Key& key);

  std::map<Key, std::weak_ptr<void>> adapters_;
};

template <class Adapter>
std::shared_ptr<Adapter> DispatchAdapter::GetObject(const Member& member,
                                                    std::initializer_list<VARIANT> arguments) {
  return cache_->WrapValue<Adapter>(*client_.Invoke(member, arguments).get(), member.name);
}

}  // namespace windows::dispatch
