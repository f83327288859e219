// SPDX-License-Identifier: Apache-2.0
#include "windows/services/resource_dll.h"

#include "windows/services/wide_text.h"
#include "windows/services/windows_header.h"

namespace platform::win32 {

namespace {

class ResourceDll : public ResourceLibrary {
 public:
  ResourceDll(HMODULE module, std::string path) : module_(module), path_(std::move(path)) {}
  ~ResourceDll() override { ::FreeLibrary(module_); }
  ResourceDll(const ResourceDll&) = delete;
  ResourceDll& operator=(const ResourceDll&) = delete;

  std::optional<std::string> String(std::int32_t id) const override {
    // String tables hold 16-bit ids.
    if (id < 0 || id > 0xFFFF) return std::nullopt;
    // With a length of 0, LoadStringW hands out a pointer into the
    // resource itself, which holds texts with embedded NULs whole.
    const wchar_t* text = nullptr;
    const int length =
        ::LoadStringW(module_, static_cast<UINT>(id), reinterpret_cast<LPWSTR>(&text), 0);
    // A string table cannot tell an empty text from a missing one.
    if (length <= 0 || !text) return std::nullopt;
    return Narrow(std::wstring_view(text, static_cast<std::size_t>(length)));
  }

  std::optional<std::string> CursorFile(std::int32_t id) const override {
    if (id < 0 || id > 0xFFFF) return std::nullopt;
    // The cursor lives in this library; the mouse control reads it from
    // there by id.
    if (!::FindResourceW(module_, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(12) /* group cursor */)) {
      return std::nullopt;
    }
    return path_;
  }

 private:
  HMODULE module_;
  std::string path_;
};

}  // namespace

std::shared_ptr<ResourceLibrary> ResourceDllLoader::Load(const std::string& path) {
  HMODULE module = ::LoadLibraryExW(Widen(path).c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (!module) return nullptr;
  return std::make_shared<ResourceDll>(module, path);
}

}  // namespace platform::win32
