#pragma once
// Starting programs and file associations without touching the machine, for
// headless sessions and tests: programs are recorded instead of run, and
// the registered commands are the ones the session names.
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

// Answers with the commands it was given, per extension (exactly as
// given, ".htm").
class ScriptedFileAssociations : public FileAssociations {
 public:
  ScriptedFileAssociations() = default;
  explicit ScriptedFileAssociations(std::map<std::string, std::string> commands)
      : commands_(std::move(commands)) {}

  // The command registered for the extension; nothing for others. Throws
  // std::runtime_error with `failure` once SetFailure was called.
  std::optional<std::string> OpenCommandFor(const std::string& extension) override {
    if (failure_) throw std::runtime_error(*failure_);
    auto found = commands_.find(extension);
    if (found == commands_.end()) return std::nullopt;
    return found->second;
  }

  void Register(const std::string& extension, std::string command) {
    commands_[extension] = std::move(command);
  }
  void Unregister(const std::string& extension) { commands_.erase(extension); }
  // Every look-up fails with `message`, as when the store cannot be read.
  void SetFailure(std::string message) { failure_ = std::move(message); }

 private:
  std::map<std::string, std::string> commands_;
  std::optional<std::string> failure_;
};

}  // namespace platform::scripted
