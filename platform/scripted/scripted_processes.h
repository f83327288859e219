// SPDX-License-Identifier: Apache-2.0
#pragma once
// Starting programs and file associations without touching the machine, for
// headless sessions and tests: programs are recorded instead of run, and
// the registered programs are the ones the session names.
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/processes.h"

namespace platform::scripted {

struct StartedProgram {
  std::string program;
  std::vector<std::string> arguments;
  bool operator==(const StartedProgram&) const = default;
};

// Records every start; nothing runs.
class ScriptedProcesses : public Processes {
 public:
  using Observer = std::function<void(const StartedProgram&)>;
  // `observer`, when given, is told of each recorded start.
  explicit ScriptedProcesses(Observer observer = {}) : observer_(std::move(observer)) {}

  // Records the start, or throws std::runtime_error naming the program when
  // it is one of the programs made missing.
  void Start(const std::string& program, const std::vector<std::string>& arguments) override {
    for (const std::string& missing : missing_) {
      if (missing == program) throw std::runtime_error("cannot start \"" + program + "\"");
    }
    started_.push_back({program, arguments});
    if (observer_) observer_(started_.back());
  }

  // Starting `program` fails from now on, as for a program not installed.
  void MakeMissing(std::string program) { missing_.push_back(std::move(program)); }
  const std::vector<StartedProgram>& Started() const { return started_; }

 private:
  Observer observer_;
  std::vector<std::string> missing_;
  std::vector<StartedProgram> started_;
};

// Opens links with the programs it was given, per extension (exactly as
// given, ".htm"), started through `processes`: a recording launcher in
// tests and replays, the system's in a front end that names its own web
// program.
class ScriptedFileAssociations : public FileAssociations {
 public:
  explicit ScriptedFileAssociations(Processes& processes,
                                    std::map<std::string, std::string> programs = {})
      : processes_(processes), programs_(std::move(programs)) {}

  // Starts the program registered for the extension with the link as its
  // one argument, or with no argument for an empty link. Throws std::runtime_error naming the
  // extension when none is registered, with `failure` once SetFailure was called, and whatever the
  // start throws.
  void OpenWithRegisteredProgram(const std::string& extension, const std::string& link) override {
    if (failure_) throw std::runtime_error(*failure_);
    auto found = programs_.find(extension);
    if (found == programs_.end()) {
      throw std::runtime_error("no program is registered for " + extension + " files");
    }
    processes_.Start(found->second,
                     link.empty() ? std::vector<std::string>{} : std::vector<std::string>{link});
  }

  void Register(const std::string& extension, std::string program) {
    programs_[extension] = std::move(program);
  }
  void Unregister(const std::string& extension) { programs_.erase(extension); }
  // Every opening fails with `message`, as when the settings cannot be read.
  void SetFailure(std::string message) { failure_ = std::move(message); }

 private:
  Processes& processes_;
  std::map<std::string, std::string> programs_;
  std::optional<std::string> failure_;
};

}  // namespace platform::scripted
