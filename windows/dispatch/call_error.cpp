// SPDX-License-Identifier: Apache-2.0
#include "windows/dispatch/call_error.h"

#include <cstdint>
#include <string>

#include "windows/services/bstr.h"
#include "windows/services/system_error.h"

namespace windows::dispatch {

namespace {

// Turns a failed automation call into a host::Error and throws it on request. CallError sends
// DISP_E_EXCEPTION with an EXCEPINFO to FromException, which keeps the server's own number and
// texts where it gave them; other results go to NumberOf. FromException falls back on NumberOf as
// well when scode alone carries the number. On both paths a description that is still empty names
// the member.
constexpr std::int32_t kErrTypeMismatch = 13;
constexpr std::int32_t kErrNoSuchInterface = 430;
constexpr std::int32_t kErrAutomation = 440;
constexpr std::int32_t kErrWrongArgumentCount = 450;

struct KnownError {
  HRESULT result;
  std::int32_t number;
  const char* description;
};

// The automation failures a client's runtime gives numbers of its own.
constexpr KnownError kKnownErrors[] = {
    {DISP_E_MEMBERNOTFOUND, host::kErrNotSupported,
     "Object doesn't support this property or method"},
    {DISP_E_UNKNOWNNAME, host::kErrNotSupported, "Object doesn't support this property or method"},
    {E_OUTOFMEMORY, host::kErrOutOfMemory, "Out of memory"},
    {DISP_E_OVERFLOW, host::kErrOverflow, "Overflow"},
    {DISP_E_BADINDEX, host::kErrSubscriptOutOfRange, "Subscript out of range"},
    {DISP_E_TYPEMISMATCH, kErrTypeMismatch, "Type mismatch"},
    {DISP_E_BADPARAMCOUNT, kErrWrongArgumentCount,
     "Wrong number of arguments or invalid property assignment"},
    {E_NOINTERFACE, kErrNoSuchInterface,
     "Class does not support Automation or does not support expected interface"},
};

// The facility bits leave out the severity bit: 0x000A0005 has the control facility too, and
// FAILED keeps such success codes out.
bool IsControlError(HRESULT result) {
  return HRESULT_FACILITY(result) == FACILITY_CONTROL && FAILED(result);
}

// The number and the runtime's text for a failure without exception
// information of its own.
std::pair<std::int32_t, std::string> NumberOf(HRESULT result) {
  for (const KnownError& known : kKnownErrors) {
    if (known.result == result) return {known.number, known.description};
  }
  if (IsControlError(result)) {
    // 0x800A01B6 gives 0x01B6, that is 438. The text stays empty so that the callers put in their
    // own.
    return {static_cast<std::int32_t>(HRESULT_CODE(result)), {}};
  }
  // The cast makes failures negative: 0x80070005 becomes -2147024891.
  return {static_cast<std::int32_t>(result),
          platform::win32::SystemErrorText(static_cast<unsigned long>(result))};
}

host::Error FromException(EXCEPINFO& exception, std::string_view member) {
  // The deferred call may supply the strings, so it has to run before they are adopted below.
  if (exception.pfnDeferredFillIn != nullptr) exception.pfnDeferredFillIn(&exception);
  const platform::win32::Bstr source = platform::win32::Bstr::Adopt(exception.bstrSource);
  const platform::win32::Bstr description = platform::win32::Bstr::Adopt(exception.bstrDescription);
  const platform::win32::Bstr help_file = platform::win32::Bstr::Adopt(exception.bstrHelpFile);
  // The Bstr objects own the strings now; clearing the pointers keeps a caller that cleans up its
  // EXCEPINFO from freeing them twice.
  exception.bstrSource = exception.bstrDescription = exception.bstrHelpFile = nullptr;

  std::int32_t number = exception.wCode;
  std::string text = description.Utf8();
  if (number == 0 && exception.scode == S_OK) {
    number = kErrAutomation;
  } else if (number == 0) {
    auto [mapped, runtime_text] = NumberOf(exception.scode);
    number = mapped;
    // The server's own description wins over the text found for scode.
    if (text.empty()) text = std::move(runtime_text);
  }
  if (text.empty()) text = "Automation error in " + std::string(member);
  std::string origin = source.Utf8();
  if (origin.empty()) origin = host::kCommandSource;
  return host::Error(number, std::move(origin), std::move(text), help_file.Utf8(),
                     static_cast<std::int32_t>(exception.dwHelpContext));
}

}  // namespace

// DISP_E_EXCEPTION with a null `exception` falls through to NumberOf and keeps its own value as
// the number.
host::Error CallError(HRESULT result, EXCEPINFO* exception, std::string_view member) {
  if (result == DISP_E_EXCEPTION && exception != nullptr) {
    return FromException(*exception, member);
  }
  auto [number, text] = NumberOf(result);
  if (text.empty()) text = "Automation error in " + std::string(member);
  return host::Error(number, host::kCommandSource, std::move(text));
}

// Success codes other than S_OK, such as S_FALSE, pass without a throw, and `exception` is then
// left untouched.
void ThrowIfFailed(HRESULT result, EXCEPINFO* exception, std::string_view member) {
  if (FAILED(result)) throw CallError(result, exception, member);
}

}  // namespace windows::dispatch
