// SPDX-License-Identifier: Apache-2.0
#include "windows/services/win32_registry.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "navigation/program_path.h"
#include "windows/services/system_error.h"
#include "windows/services/wide_text.h"
#include "windows/services/windows_header.h"

namespace platform::win32 {

namespace {

// Reads string values from the registry and, on top of that, finds and starts the program
// registered for a file extension. ReadString opens a key, sizes and fetches the value, trims it
// and expands its variables. OpenCommandFor chains two such reads, and RegisteredProgram and
// OpenWithRegisteredProgram extract the program from the result. Missing data travels as nullopt,
// while other registry errors are thrown as exceptions.
HKEY RootKey(RegistryRoot root) {
  switch (root) {
    case RegistryRoot::ClassesRoot:
      return HKEY_CLASSES_ROOT;
    case RegistryRoot::CurrentUser:
      return HKEY_CURRENT_USER;
    case RegistryRoot::LocalMachine:
      return HKEY_LOCAL_MACHINE;
  }
  return HKEY_CURRENT_USER;
}

// Closes the key when it goes.
class OpenKey {
 public:
  // Takes ownership of an open key, which must not be closed elsewhere; copying is deleted so that
  // it is closed once.
  explicit OpenKey(HKEY key) : key_(key) {}
  ~OpenKey() { ::RegCloseKey(key_); }
  OpenKey(const OpenKey&) = delete;
  OpenKey& operator=(const OpenKey&) = delete;
  HKEY get() const { return key_; }

 private:
  HKEY key_;
};

// Sizes first, then fills: both counts include the NUL, so the last character is dropped. When a
// call fails, or the environment grew between the two, the text comes back unexpanded.
std::wstring Expanded(const std::wstring& text) {
  const DWORD size = ::ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
  if (size == 0) return text;
  std::wstring expanded(size, L'\0');
  const DWORD written = ::ExpandEnvironmentStringsW(text.c_str(), expanded.data(), size);
  if (written == 0 || written > size) return text;
  expanded.resize(written - 1);
  return expanded;
}

}  // namespace

std::optional<std::string> Win32Registry::ReadString(RegistryRoot root, const std::string& sub_key,
                                                     const std::string& value_name) {
  auto refused = [&](LONG status) {
    return std::runtime_error("cannot read the registry key " + sub_key + ": " +
                              SystemErrorText(static_cast<unsigned long>(status)));
  };
  HKEY handle = nullptr;
  LONG status = ::RegOpenKeyExW(RootKey(root), Widen(sub_key).c_str(), 0, KEY_QUERY_VALUE, &handle);
  // Absence is an ordinary answer; a refusal such as access denied goes on to the throw below.
  if (status == ERROR_FILE_NOT_FOUND || status == ERROR_PATH_NOT_FOUND) return std::nullopt;
  if (status != ERROR_SUCCESS) throw refused(status);
  OpenKey key(handle);

  const std::wstring name = Widen(value_name);
  DWORD type = 0;
  DWORD bytes = 0;
  // This first call passes no buffer and learns only the type and the size in bytes.
  status = ::RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, nullptr, &bytes);
  if (status == ERROR_FILE_NOT_FOUND) return std::nullopt;
  if (status != ERROR_SUCCESS) throw refused(status);
  if (type != REG_SZ && type != REG_EXPAND_SZ) return std::nullopt;
  std::wstring data;
  while (true) {
    // One more character than asked, for a value stored without its NUL.
    data.assign(bytes / sizeof(wchar_t) + 1, L'\0');
    // For "page" stored with its NUL, bytes is 10, so the buffer gets 10 / 2 + 1 = 6 characters
    // and size is 12. The call sets size to the bytes stored, 10, and the resize below leaves 5
    // characters, of which the NUL is then stripped.
    DWORD size = static_cast<DWORD>(data.size() * sizeof(wchar_t));
    status = ::RegQueryValueExW(key.get(), name.c_str(), nullptr, &type,
                                reinterpret_cast<BYTE*>(data.data()), &size);
    if (status == ERROR_MORE_DATA) {  // it grew in between
      bytes = size;
      continue;
    }
    if (status == ERROR_FILE_NOT_FOUND) return std::nullopt;
    if (status != ERROR_SUCCESS) throw refused(status);
    // The value may have been replaced since the first query, so the type is checked again.
    if (type != REG_SZ && type != REG_EXPAND_SZ) return std::nullopt;
    data.resize(size / sizeof(wchar_t));
    break;
  }
  // A stored string may or may not carry its terminating NUL.
  while (!data.empty() && data.back() == L'\0') data.pop_back();
  return Narrow(type == REG_EXPAND_SZ ? Expanded(data) : data);
}

// If ".htm" holds "page", the second read goes to "page\shell\open\command". An empty program id
// stops here, as the path would otherwise begin with a backslash.
std::optional<std::string> Win32FileAssociations::OpenCommandFor(const std::string& extension) {
  const auto program_id = registry_.ReadString(RegistryRoot::ClassesRoot, extension, "");
  if (!program_id || program_id->empty()) return std::nullopt;
  return registry_.ReadString(RegistryRoot::ClassesRoot, *program_id + "\\shell\\open\\command",
                              "");
}

std::string Win32FileAssociations::RegisteredProgram(const std::string& extension) {
  return navigation::ProgramFromCommand(OpenCommandFor(extension).value_or(""));
}

void Win32FileAssociations::OpenWithRegisteredProgram(const std::string& extension,
                                                      const std::string& link) {
  const std::optional<std::string> command = OpenCommandFor(extension);
  const std::string program = navigation::ProgramFromCommand(command.value_or(""));
  // Tells an overlong command apart from a missing one, since both arrive here with an empty
  // program; this test must come before the general one.
  if (program.empty() && command && command->size() > navigation::kMaxRegisteredCommand) {
    throw std::runtime_error("the program registered for " + extension +
                             " files is not started: its command is longer than " +
                             std::to_string(navigation::kMaxRegisteredCommand) + " characters");
  }
  if (program.empty()) {
    throw std::runtime_error("no program is registered for " + extension + " files");
  }
  if (!link.empty() && link.front() == '/') {
    throw std::runtime_error("the link \"" + link + "\" is not handed to " + program +
                             ": it begins with \"/\", which the program would take for a switch");
  }
  // An empty link starts the program on its own, as "program" and one blank
  // would.
  processes_.Start(program,
                   link.empty() ? std::vector<std::string>{} : std::vector<std::string>{link});
}

}  // namespace platform::win32
