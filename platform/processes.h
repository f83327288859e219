#pragma once
// Starting programs, and the program the desktop registers for a file type.
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Processes {
 public:
  virtual ~Processes() = default;
  // Starts `program` with `arguments`, each passed to it as one argument of
  // its own, never through a shell; does not wait for it. Throws
  // std::runtime_error naming the program when it cannot be started.
  virtual void Start(const std::string& program, const std::vector<std::string>& arguments) = 0;
};

class FileAssociations {
 public:
  virtual ~FileAssociations() = default;
  // The command line the desktop registers for opening files with the
  // extension (".htm"), or nothing when none is registered.
  virtual std::optional<std::string> OpenCommandFor(const std::string& extension) = 0;
};

}  // namespace platform
