// SPDX-License-Identifier: Apache-2.0
#include "program_run.h"

#include "tsqhost/root_names.h"
#include "tsqhost/session_run.h"
#include "windows/services/command_line.h"
#include "windows/services/wide_text.h"
#include "windows/services/windows_header.h"

namespace windows::test_host {

namespace {

// A file the child inherits as one of its standard handles.
class InheritedFile {
 public:
  InheritedFile(const std::filesystem::path& path, DWORD access, DWORD disposition) {
    // The TRUE makes the handle inheritable; without it the child could not use it as a standard
    // handle.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    handle_ = ::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                            disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  ~InheritedFile() {
    // CreateFileW reports failure with this value, not with null.
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
  }
  // A copy would close the same handle a second time.
  InheritedFile(const InheritedFile&) = delete;
  InheritedFile& operator=(const InheritedFile&) = delete;
  HANDLE Handle() const { return handle_; }

 private:
  HANDLE handle_;
};

}  // namespace

Ran RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
               const std::filesystem::path& folder, const std::filesystem::path& scratch) {
  const std::filesystem::path out_path = scratch / "stdout.txt";
  const std::filesystem::path err_path = scratch / "stderr.txt";
  Ran ran;
  {
    // These handles belong to the inner block, so they are closed before the output files are read
    // back.
    const InheritedFile in(L"NUL", GENERIC_READ, OPEN_EXISTING);
    // CREATE_ALWAYS empties a file left by an earlier run, so one scratch folder can serve several
    // runs in turn.
    const InheritedFile out(out_path, GENERIC_WRITE, CREATE_ALWAYS);
    const InheritedFile err(err_path, GENERIC_WRITE, CREATE_ALWAYS);
    std::vector<std::wstring> wide;
    for (const std::string& argument : arguments) wide.push_back(platform::win32::Widen(argument));
    // Not const, because CreateProcessW may write into the command line buffer it is given.
    std::wstring line = platform::win32::CommandLine(program.native(), wide);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in.Handle();
    startup.hStdOutput = out.Handle();
    startup.hStdError = err.Handle();
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                          nullptr, folder.c_str(), &startup, &process)) {
      // Returns with the status still -1 and the reason in `err`, without reading the output
      // files.
      ran.err = "cannot start " + platform::win32::Narrow(program.native());
      return ran;
    }
    ::CloseHandle(process.hThread);
    // TerminateProcess only starts the ending, hence the second wait of up to 10 seconds. The
    // status stays -1, and what the child had written by then is still read below.
    if (::WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0) {
      ::TerminateProcess(process.hProcess, 1);
      ::WaitForSingleObject(process.hProcess, 10000);
    } else {
      DWORD code = 0;
      // Large codes turn negative, as long has 32 bits on Windows: 0xC0000005 becomes -1073741819.
      if (::GetExitCodeProcess(process.hProcess, &code)) ran.status = static_cast<long>(code);
    }
    ::CloseHandle(process.hProcess);
  }
  // The C runtime writes text with CR LF line ends: read back as LF.
  ran.out = tsqhost::testing::ReplaceAll(tsqhost::testing::ReadFile(out_path), "\r\n", "\n");
  ran.err += tsqhost::testing::ReplaceAll(tsqhost::testing::ReadFile(err_path), "\r\n", "\n");
  return ran;
}

}  // namespace windows::test_host
