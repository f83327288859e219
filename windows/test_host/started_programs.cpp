// SPDX-License-Identifier: Apache-2.0
#include "windows/test_host/started_programs.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "platform/path_text.h"
#include "windows/services/system_error.h"
#include "windows/services/wide_text.h"
#include "windows/services/windows_header.h"

namespace windows::test_host {

namespace {

// The job this process is in, with its completion port; made on first use
// and kept for the process's life.
class ProcessJob {
 public:
  static ProcessJob& Get() {
    static ProcessJob job;
    return job;
  }
  HANDLE Port() const { return port_; }
  HANDLE Job() const { return job_; }

 private:
  ProcessJob() {
    auto fail = [](const char* what) {
      throw std::runtime_error(std::string("cannot watch the programs the command starts: ") +
                               what + ": " + platform::win32::SystemErrorText(::GetLastError()));
    };
    job_ = ::CreateJobObjectW(nullptr, nullptr);
    if (job_ == nullptr) fail("no job object");
    port_ = ::CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 1);
    if (port_ == nullptr) fail("no completion port");
    JOBOBJECT_ASSOCIATE_COMPLETION_PORT association{};
    association.CompletionKey = job_;
    association.CompletionPort = port_;
    if (!::SetInformationJobObject(job_, JobObjectAssociateCompletionPortInformation, &association,
                                   sizeof association)) {
      fail("the job's port cannot be set");
    }
    if (!::AssignProcessToJobObject(job_, ::GetCurrentProcess())) fail("not put in the job");
  }
  HANDLE job_ = nullptr;
  HANDLE port_ = nullptr;
};

// The full path of a running process's image; empty when it has ended or
// cannot be asked.
std::string ImageOf(unsigned long process) {
  HANDLE handle = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process);
  if (handle == nullptr) return {};
  std::wstring path(32768, L'\0');
  auto size = static_cast<DWORD>(path.size());
  const bool read = ::QueryFullProcessImageNameW(handle, 0, path.data(), &size) != 0;
  ::CloseHandle(handle);
  if (!read) return {};
  path.resize(size);
  return platform::win32::Narrow(path);
}

// A folder of its own for this watch's records.
std::filesystem::path NewRecordFolder() {
  static unsigned watches = 0;
  std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                 ("tsqhost-started-" + std::to_string(::GetCurrentProcessId()) +
                                  "-" + std::to_string(++watches));
  std::error_code error;
  std::filesystem::remove_all(folder, error);
  std::filesystem::create_directories(folder, error);
  if (error) {
    throw std::runtime_error("cannot make the folder for the started programs' records: " +
                             platform::Utf8FromPath(folder) + ": " + error.message());
  }
  return folder;
}

}  // namespace

std::optional<std::vector<std::string>> RecordEntries(const std::string& record) {
  std::vector<std::string> entries;
  std::size_t at = 0;
  while (at < record.size()) {
    const std::size_t colon = record.find(':', at);
    if (colon == std::string::npos || colon == at || colon - at > 9) return std::nullopt;
    const std::string digits = record.substr(at, colon - at);
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      return std::nullopt;
    }
    const std::size_t length = std::stoul(digits);
    if (length > record.size() - colon - 1 || record.size() - colon - 1 - length < 1 ||
        record[colon + 1 + length] != '\n') {
      return std::nullopt;
    }
    entries.push_back(record.substr(colon + 1, length));
    at = colon + 2 + length;
  }
  return entries;
}

StartedPrograms::StartedPrograms() {
  ProcessJob::Get();
  folder_ = NewRecordFolder();
  // What was announced before this watch began is not its own.
  Read(0);
  pending_.clear();
  ended_.clear();
  ::SetEnvironmentVariableW(kStartedRecordFolder, folder_.wstring().c_str());
}

StartedPrograms::~StartedPrograms() {
  ::SetEnvironmentVariableW(kStartedRecordFolder, nullptr);
  std::error_code error;
  std::filesystem::remove_all(folder_, error);
}

void StartedPrograms::Read(unsigned long wait_ms) {
  DWORD message = 0;
  ULONG_PTR key = 0;
  LPOVERLAPPED detail = nullptr;
  const HANDLE port = ProcessJob::Get().Port();
  while (::GetQueuedCompletionStatus(port, &message, &key, &detail, wait_ms)) {
    wait_ms = 0;
    if (key != reinterpret_cast<ULONG_PTR>(ProcessJob::Get().Job())) continue;
    // For these messages the process's id comes in place of an overlapped.
    const auto process = static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(detail));
    if (message == JOB_OBJECT_MSG_NEW_PROCESS && process != ::GetCurrentProcessId()) {
      pending_.push_back({process, ImageOf(process)});
    } else if (message == JOB_OBJECT_MSG_EXIT_PROCESS ||
               message == JOB_OBJECT_MSG_ABNORMAL_EXIT_PROCESS) {
      ended_.push_back(process);
    }
  }
}

bool StartedPrograms::Ended(unsigned long process) const {
  return std::find(ended_.begin(), ended_.end(), process) != ended_.end();
}

std::filesystem::path StartedPrograms::RecordOf(unsigned long process) const {
  return folder_ / (std::to_string(process) + ".txt");
}

std::vector<StartedPrograms::Started> StartedPrograms::Take(std::chrono::milliseconds deadline) {
  const ULONGLONG end = ::GetTickCount64() + static_cast<ULONGLONG>(deadline.count());
  // A record is whole once it has its name, so one seen is final.
  constexpr unsigned long kPollMs = 20;
  std::vector<Started> started;
  Read(0);
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    const Pending program = pending_[i];
    const std::filesystem::path record = RecordOf(program.process);
    for (;;) {
      // Its end is noted before its record is looked for: a program that
      // has ended has written all it will.
      const bool ended = Ended(program.process);
      std::error_code error;
      if (std::filesystem::exists(record, error)) break;
      if (ended || ::GetTickCount64() >= end) break;
      Read(kPollMs);
    }
    Started entry{program.image, {}, false};
    std::ifstream in(record, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (auto entries = RecordEntries(text); entries && !entries->empty()) {
      entry.program = entries->front();
      entry.arguments.assign(entries->begin() + 1, entries->end());
      entry.recorded = true;
    }
    started.push_back(std::move(entry));
  }
  // Every process that ended was announced before, so all are taken now.
  pending_.clear();
  ended_.clear();
  return started;
}

}  // namespace windows::test_host
