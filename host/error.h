// SPDX-License-Identifier: Apache-2.0
#pragma once
// A failing host call throws host::Error, carrying what an automation error
// carries. The command's failure helper turns it into one report.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace host {

class Error : public std::runtime_error {
 public:
  Error(std::int32_t number, std::string source, std::string description,
        std::string help_file = {}, std::int32_t help_context = 0)
      : std::runtime_error(description),
        number_(number),
        source_(std::move(source)),
        description_(std::move(description)),
        help_file_(std::move(help_file)),
        help_context_(help_context) {}

  std::int32_t Number() const { return number_; }
  const std::string& Source() const { return source_; }
  const std::string& Description() const { return description_; }
  const std::string& HelpFile() const { return help_file_; }
  std::int32_t HelpContext() const { return help_context_; }

 private:
  std::int32_t number_;
  std::string source_;
  std::string description_;
  std::string help_file_;
  std::int32_t help_context_;
};

// Error numbers the command and the hosts use by name.
inline constexpr std::int32_t kErrOverflow = 6;
inline constexpr std::int32_t kErrOutOfMemory = 7;
inline constexpr std::int32_t kErrSubscriptOutOfRange = 9;
inline constexpr std::int32_t kErrInvalidCall = 5;
inline constexpr std::int32_t kErrObjectRequired = 424;
inline constexpr std::int32_t kErrNotSupported =
    438;  // object doesn't support this property or method
inline constexpr std::int32_t kErrFileNotFound = 53;

}  // namespace host

namespace host {

inline constexpr std::int32_t kErrObjectNotSet = 91;

// The source of the failures the command's own code raises: the library's
// name, as the runtime reports it.
inline constexpr const char* kCommandSource = "tsqHyperlinks412";

// Fails the way an automation call on an unset object variable fails.
[[noreturn]] void ThrowObjectNotSet();

// The object a reference points to; a none reference fails the way an
// automation call on an unset object variable fails. The check stays in
// the caller's loop: the failure is made out of line.
template <class T>
T& Required(T* reference) {
  if (reference == nullptr) [[unlikely]] {
    ThrowObjectNotSet();
  }
  return *reference;
}
template <class T>
T& Required(const std::shared_ptr<T>& reference) {
  return Required(reference.get());
}

}  // namespace host
