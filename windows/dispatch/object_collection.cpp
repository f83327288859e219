// SPDX-License-Identifier: Apache-2.0
#include "windows/dispatch/object_collection.h"

#include <memory>
#include <utility>

#include "windows/dispatch/bindings.h"
#include "windows/services/owned_variant.h"
#include "windows/services/ref_counted.h"
#include "windows/services/wide_text.h"

namespace windows::dispatch {

namespace {

using platform::win32::ComRef;
using Items = std::vector<ComRef<IDispatch>>;

// A COM object of this file with one interface of its own.
template <class Interface>
class Counted : public platform::win32::RefCounted<Interface> {
 protected:
  HRESULT Answer(REFIID iid, REFIID own, void** out) {
    if (out == nullptr) return E_POINTER;
    if (iid == IID_IUnknown || iid == own) {
      *out = static_cast<Interface*>(this);
      this->AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
};

class ItemEnumerator : public Counted<IEnumVARIANT> {
 public:
  ItemEnumerator(std::shared_ptr<const Items> items, std::size_t next)
      : items_(std::move(items)), next_(next) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    return Answer(iid, IID_IEnumVARIANT, out);
  }
  HRESULT STDMETHODCALLTYPE Next(ULONG count, VARIANT* values, ULONG* fetched) override {
    if (values == nullptr) return E_POINTER;
    ULONG given = 0;
    for (; given < count && next_ < items_->size(); ++given, ++next_) {
      values[given] = platform::win32::OwnedVariant::Object((*items_)[next_].get()).Detach();
    }
    if (fetched) *fetched = given;
    return given == count ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
    const std::size_t left = items_->size() - next_;
    next_ += std::min<std::size_t>(count, left);
    return count <= left ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Reset() override {
    next_ = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** copy) override {
    if (copy == nullptr) return E_POINTER;
    *copy = new ItemEnumerator(items_, next_);
    return S_OK;
  }

 private:
  std::shared_ptr<const Items> items_;
  std::size_t next_;
};

class ObjectCollection : public Counted<IDispatch> {
 public:
  explicit ObjectCollection(Items items)
      : items_(std::make_shared<const Items>(std::move(items))) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    return Answer(iid, IID_IDispatch, out);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                          DISPID* ids) override {
    if (names == nullptr || ids == nullptr || count == 0) return E_INVALIDARG;
    HRESULT result = S_OK;
    for (UINT i = 0; i < count; ++i) {
      const Member* member = FindMember(object_collection::kMembers,
                                        platform::win32::Narrow(names[i] ? names[i] : L""));
      ids[i] = member && i == 0 ? member->id : DISPID_UNKNOWN;
      if (ids[i] == DISPID_UNKNOWN) result = DISP_E_UNKNOWNNAME;
    }
    return result;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* parameters,
                                   VARIANT* result, EXCEPINFO*, UINT* bad_argument) override {
    if ((flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET)) == 0) return DISP_E_MEMBERNOTFOUND;
    const UINT count = parameters ? parameters->cArgs : 0;
    VARIANT answer;
    ::VariantInit(&answer);
    if (id == object_collection::kCount.id) {
      if (count != 0) return DISP_E_BADPARAMCOUNT;
      answer.vt = VT_I4;
      answer.lVal = static_cast<LONG>(items_->size());
    } else if (id == object_collection::kItem.id) {
      if (count != 1) return DISP_E_BADPARAMCOUNT;
      VARIANT index;
      ::VariantInit(&index);
      if (FAILED(::VariantChangeType(&index, &parameters->rgvarg[0], 0, VT_I4))) {
        if (bad_argument) *bad_argument = 0;
        return DISP_E_TYPEMISMATCH;
      }
      if (index.lVal < 1 || static_cast<std::size_t>(index.lVal) > items_->size()) {
        return DISP_E_BADINDEX;
      }
      answer = platform::win32::OwnedVariant::Object((*items_)[index.lVal - 1].get()).Detach();
    } else if (id == object_collection::kNewEnum.id) {
      answer.vt = VT_UNKNOWN;
      answer.punkVal = new ItemEnumerator(items_, 0);
    } else {
      return DISP_E_MEMBERNOTFOUND;
    }
    if (result) {
      *result = answer;
    } else {
      ::VariantClear(&answer);
    }
    return S_OK;
  }

 private:
  std::shared_ptr<const Items> items_;
};

}  // namespace

ComRef<IDispatch> NewObjectCollection(Items objects) {
  return ComRef<IDispatch>::Adopt(new ObjectCollection(std::move(objects)));
}

}  // namespace windows::dispatch
