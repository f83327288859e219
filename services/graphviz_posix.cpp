// SPDX-License-Identifier: Apache-2.0
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "services/graphviz.h"

// Writes the DOT text to one temporary file, runs dot with a second one as its output, waits for
// it to end and returns what the second file holds. Both files exist before the child starts and
// are unlinked when RenderSvg returns or throws. A dot that cannot be found is reported apart from
// one that ran and failed.
extern char** environ;

namespace platform::services {

namespace {

constexpr char kMissing[] = "the picture needs Graphviz's dot program (Debian's package graphviz)";

// A temporary file that goes with the object.
class TemporaryFile {
 public:
  explicit TemporaryFile(const char* suffix) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    // mkstemps overwrites the X's in place and creates the file, so the suffix length must be
    // exact: for ".dot" it skips the last 4 characters to find them.
    std::string name = (folder / "tsq-graph-XXXXXX").string() + suffix;
    const int fd = ::mkstemps(name.data(), static_cast<int>(std::strlen(suffix)));
    if (fd < 0)
      throw GraphvizError(GraphvizError::Kind::kFailed,
                          "cannot create a temporary file: " + std::string(std::strerror(errno)));
    ::close(fd);
    path_ = name;
  }
  ~TemporaryFile() { ::unlink(path_.c_str()); }
  // A copy would unlink the same path a second time, so there are none.
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

std::string RenderSvg(const std::string& dot_text) {
  TemporaryFile input(".dot");
  TemporaryFile output(".svg");
  {
    std::ofstream file(input.Path(), std::ios::binary);
    file << dot_text;
    // Flushing here brings a full disk to light before dot reads a graph cut short; the block's
    // end then closes the file.
    if (!file.flush())
      throw GraphvizError(GraphvizError::Kind::kFailed,
                          "cannot write the graph to " + input.Path());
  }
  std::vector<std::string> arguments = {"dot", "-Tsvg", "-o", output.Path(), input.Path()};
  std::vector<char*> argv;
  // argv points into the strings of `arguments`, which must stay unchanged until the spawn has
  // returned.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  // dot's own messages go to our stderr, where the user reads them.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  // posix_spawnp searches PATH and returns its error number rather than setting errno, so
  // `started` is what gets compared and described.
  const int started = ::posix_spawnp(&pid, "dot", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started == ENOENT) throw GraphvizError(GraphvizError::Kind::kMissing, kMissing);
  if (started != 0)
    throw GraphvizError(GraphvizError::Kind::kFailed,
                        "cannot start dot: " + std::string(std::strerror(started)));
  int status = 0;
  // A signal may interrupt the wait; EINTR just means waiting again, or the child would be left
  // unreaped.
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR)
      throw GraphvizError(GraphvizError::Kind::kFailed,
                          "cannot wait for dot: " + std::string(std::strerror(errno)));
  }
  // An exec that fails only after the child exists may show up as exit code 127 instead of as an
  // error from posix_spawnp.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
    throw GraphvizError(GraphvizError::Kind::kMissing, kMissing);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw GraphvizError(GraphvizError::Kind::kFailed,
                        "dot could not lay the graph out (" +
                            (WIFEXITED(status) ? "exit code " + std::to_string(WEXITSTATUS(status))
                                               : "signal " + std::to_string(WTERMSIG(status))) +
                            ")");
  }
  std::ifstream file(output.Path(), std::ios::binary);
  std::ostringstream svg;
  svg << file.rdbuf();
  return svg.str();
}

}  // namespace platform::services
