// SPDX-License-Identifier: Apache-2.0
#include "windows/services/win32_dialogs.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/scripted/scripted_dialogs.h"
#include "windows/services/common_dialogs_header.h"
#include "windows/services/wide_text.h"

namespace platform::win32 {

namespace {

UINT ButtonsFlag(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok:
      return MB_OK;
    case MessageButtons::OkCancel:
      return MB_OKCANCEL;
    case MessageButtons::YesNo:
      return MB_YESNO;
    case MessageButtons::YesNoCancel:
      return MB_YESNOCANCEL;
  }
  return MB_OK;
}

UINT IconFlag(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::None:
      return 0;
    case MessageIcon::Information:
      return MB_ICONINFORMATION;
    case MessageIcon::Question:
      return MB_ICONQUESTION;
    case MessageIcon::Warning:
      return MB_ICONWARNING;
    case MessageIcon::Critical:
      return MB_ICONERROR;
  }
  return 0;
}

}  // namespace

MessageAnswer Win32Dialogs::MessageBox(const std::string& text, const std::string& title,
                                       MessageButtons buttons, MessageIcon icon) {
  const int answer =
      ::MessageBoxW(::GetActiveWindow(), Widen(text).c_str(), Widen(title).c_str(),
                    ButtonsFlag(buttons) | IconFlag(icon) | MB_APPLMODAL | MB_SETFOREGROUND);
  switch (answer) {
    case IDOK:
      return MessageAnswer::Ok;
    case IDCANCEL:
      return MessageAnswer::Cancel;
    case IDYES:
      return MessageAnswer::Yes;
    case IDNO:
      return MessageAnswer::No;
    default:
      return scripted::ScriptedDialogs::Declined(buttons);
  }
}

std::wstring FilterOf(const std::string& filter) {
  std::wstring parts = Widen(filter);
  for (wchar_t& unit : parts) {
    if (unit == L'|') unit = L'\0';
  }
  // A string literal's end is no part of it: both NULs are added here.
  parts.push_back(L'\0');
  parts.push_back(L'\0');
  return parts;
}

std::optional<std::string> Win32Dialogs::OpenFile(const OpenFileRequest& request) {
  // Room for the longest path the system takes.
  std::vector<wchar_t> file(32768, L'\0');
  const std::wstring proposed = Widen(request.initial_file);
  proposed.copy(file.data(), std::min(proposed.size(), file.size() - 1));
  const std::wstring title = Widen(request.title);
  const std::wstring filter = FilterOf(request.filter);

  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = ::GetActiveWindow();
  dialog.lpstrFilter = request.filter.empty() ? nullptr : filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrTitle = title.empty() ? nullptr : title.c_str();
  dialog.Flags = static_cast<DWORD>(request.flags);
  // The dialog moves the process's working folder to each folder it
  // browses, and opens in the one chosen last: the host's own relative
  // paths must not move with it. Whatever the flags ask, it is put back.
  const DWORD length = ::GetCurrentDirectoryW(0, nullptr);
  std::wstring working(length, L'\0');
  const bool kept = length > 0 && ::GetCurrentDirectoryW(length, working.data()) == length - 1;
  const BOOL chosen = ::GetOpenFileNameW(&dialog);
  if (kept) ::SetCurrentDirectoryW(working.c_str());
  if (!chosen) return std::nullopt;
  return Narrow(file.data());
}

}  // namespace platform::win32
