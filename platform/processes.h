// SPDX-License-Identifier: Apache-2.0
#pragma once
// Starting programs, and the program the desktop registers for a file type.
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
  // Starts the program the desktop registers for opening files of
  // `extension` (".htm": web pages) on `link`, which reaches that program
  // as one argument of its own, unchanged: never through a shell, never as
  // the program itself. An empty link starts the program with no link
  // argument at all. Does not wait for the program. Throws
  // std::runtime_error naming the file type when no program is registered,
  // and naming the program when it cannot be started.
  virtual void OpenWithRegisteredProgram(const std::string& extension,
                                         const std::string& link) = 0;
};

}  // namespace platform
