// SPDX-License-Identifier: Apache-2.0
#pragma once
// The programs the command starts, as they really started. The process is
// put in a job object (once: a process cannot leave its job), whose
// completion port announces every process started in it, however deep,
// and every one that ends, so none is missed however quickly it exits.
// What a program was started with is known from the program itself: one
// that records itself (windows/tests/services/argument_echo) writes its own path and
// each argument to PID.txt in the folder named by the environment variable
// kStartedRecordFolder, which the programs started from here inherit. Any
// other program is known by the path of its image only.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace windows::test_host {

// The environment variable that names the folder for the records.
inline constexpr const wchar_t* kStartedRecordFolder = L"TSQ_STARTED_RECORD_FOLDER";

class StartedPrograms {
 public:
  struct Started {
    std::string program;
    std::vector<std::string> arguments;
    // False: the program wrote no record before it ended or the deadline
    // passed; `program` is its image's path if it could be read, and it
    // has no arguments.
    bool recorded = false;
  };

  // Watches from now on: the programs started before are not this
  // watch's. Makes the record folder and names it in the environment.
  // Throws std::runtime_error when the process cannot be put in a job.
  StartedPrograms();
  // Takes the folder out of the environment and removes it.
  ~StartedPrograms();
  StartedPrograms(const StartedPrograms&) = delete;
  StartedPrograms& operator=(const StartedPrograms&) = delete;

  // The programs started since the last call, in the order they started.
  // Waits for each to write its record or to end, up to `deadline` in all.
  std::vector<Started> Take(std::chrono::milliseconds deadline);

 private:
  struct Pending {
    unsigned long process = 0;
    std::string image;
  };
  // Reads the port's messages, waiting up to `wait_ms` for the first.
  void Read(unsigned long wait_ms);
  bool Ended(unsigned long process) const;
  std::filesystem::path RecordOf(unsigned long process) const;

  std::filesystem::path folder_;
  std::vector<Pending> pending_;
  std::vector<unsigned long> ended_;
};

// A record's entries ("LENGTH:TEXT" and a line break each); none when the
// text is not one.
std::optional<std::vector<std::string>> RecordEntries(const std::string& record);

}  // namespace windows::test_host
