// SPDX-License-Identifier: Apache-2.0
#pragma once
// The windows a window binding keeps for the command's forms: a factory for
// each type of form, and one window per form, made by its type's factory
// when the form first needs one and kept until the binding forgets it or
// ends. Every binding keeps its windows here; `Window` is the binding's own
// kind of window (a Qt view, a Win32 window).
#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "module/form.h"

namespace module {

template <class Window>
class WindowRegistry {
 public:
  // Makes the window of a form of the type it was registered for; it may
  // make none.
  using Factory = std::function<std::unique_ptr<Window>(Form& form)>;

  // Forms whose dynamic type is `FormType` get windows from `factory`; a
  // later registration replaces an earlier one.
  template <class FormType>
  void Register(Factory factory) {
    factories_[std::type_index(typeid(FormType))] = std::move(factory);
  }

  // The window of `form`, made now when it has none: none for a form of a
  // type without a factory. A window made for a form of another type that
  // stood at the same address is replaced.
  Window* Make(Form& form) {
    const std::type_index type(typeid(form));
    if (Window* window = Find(form)) return window;
    auto factory = factories_.find(type);
    if (factory == factories_.end()) return nullptr;
    Entry entry{type, factory->second(form)};
    if (!entry.window) return nullptr;
    return windows_.insert_or_assign(&form, std::move(entry)).first->second.window.get();
  }
  // The window of `form`, none before it was made.
  Window* Find(const Form& form) const {
    auto found = windows_.find(&form);
    if (found == windows_.end() || found->second.type != std::type_index(typeid(form))) {
      return nullptr;
    }
    return found->second.window.get();
  }
  // Runs `each` on every window made.
  void ForEach(const std::function<void(Window&)>& each) const {
    for (const auto& [form, entry] : windows_) each(*entry.window);
  }
  // Destroys the window of `form`, when it has one.
  void Forget(const Form& form) { windows_.erase(&form); }
  // Destroys every window.
  void Clear() { windows_.clear(); }

 private:
  struct Entry {
    std::type_index type;
    std::unique_ptr<Window> window;
  };

  std::unordered_map<std::type_index, Factory> factories_;
  std::unordered_map<const Form*, Entry> windows_;
};

}  // namespace module
