// SPDX-License-Identifier: Apache-2.0
// Worker processes made by fork, each handing its results back through a
// pipe of its own. Processes rather than threads: each worker has a host
// and a reader of its own without sharing a byte of memory with another,
// so nothing in the host, the reader or the libraries under them needs to
// be safe to use from several threads; a worker that dies takes no other
// work with it; and what a worker held is given back when it ends.
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "apps/tsqlinks/drawing_files.h"
#include "apps/tsqlinks/parallel_drawings.h"

namespace tsqlinks {

namespace {

// What a worker may have written before the parent takes it: results
// ahead of the one the parent waits for, so that a slow drawing holds up
// the other workers only once they are this far ahead.
constexpr int kPipeBytes = 1 << 20;

bool WriteAll(int fd, const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// Reads `size` bytes; false at the end of the pipe or on an error.
bool ReadAll(int fd, char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t got = ::read(fd, bytes, size);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    bytes += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

// One result on the pipe: its size as eight bytes, least significant
// first, then the result's bytes.
bool Send(int fd, const DrawingResult& result) {
  const std::string bytes = Encoded(result);
  char size[8];
  for (int i = 0; i < 8; ++i) size[i] = static_cast<char>((bytes.size() >> (8 * i)) & 0xff);
  return WriteAll(fd, size, sizeof size) && WriteAll(fd, bytes.data(), bytes.size());
}

std::optional<DrawingResult> Receive(int fd) {
  unsigned char size_bytes[8];
  if (!ReadAll(fd, reinterpret_cast<char*>(size_bytes), sizeof size_bytes)) return std::nullopt;
  std::uint64_t size = 0;
  for (int i = 0; i < 8; ++i) size |= static_cast<std::uint64_t>(size_bytes[i]) << (8 * i);
  std::string bytes;
  try {
    bytes.resize(size);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (!ReadAll(fd, bytes.data(), bytes.size())) return std::nullopt;
  return Decoded(bytes);
}

struct Worker {
  pid_t pid = -1;
  int fd = -1;  // the pipe's end the parent reads; -1 when none was started
};

// Starts a worker for drawings first, first + step, ...; it writes each
// result to its pipe and ends. `others` are the parent's ends of the other
// workers' pipes, which the worker closes: a pipe ends for the parent only
// when no process holds its writing end, so no worker may hold another's.
Worker Start(const std::vector<std::string>& drawings, std::size_t first, std::size_t step,
             const WorkMaker& make, const std::vector<Worker>& others) {
  int ends[2];
  if (::pipe(ends) != 0) return {};
  ::fcntl(ends[0], F_SETFD, FD_CLOEXEC);
#ifdef F_SETPIPE_SZ
  ::fcntl(ends[1], F_SETPIPE_SZ, kPipeBytes);
#endif
  // Nothing buffered for stdout or stderr may be written twice.
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(ends[0]);
    ::close(ends[1]);
    return {};
  }
  if (pid == 0) {
    ::close(ends[0]);
    for (const Worker& other : others) {
      if (other.fd >= 0) ::close(other.fd);
    }
    // A parent that is gone (its output closed under it, say) ends the
    // worker at its next write.
    ::signal(SIGPIPE, SIG_DFL);
    const DrawingWork work = make();
    for (std::size_t i = first; i < drawings.size(); i += step) {
      if (!Send(ends[1], Guarded(work, drawings[i]))) ::_exit(1);
    }
    // The worker's memory goes with it: nothing is destroyed on the way
    // out, and nothing of the parent's buffers is flushed.
    ::_exit(0);
  }
  ::close(ends[1]);
  return {pid, ends[0]};
}

std::string HowItEnded(pid_t pid) {
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return "it could not be waited for";
  if (WIFSIGNALED(status)) {
    const char* name = ::strsignal(WTERMSIG(status));
    return std::string("it was ended by signal ") + std::to_string(WTERMSIG(status)) +
           (name != nullptr ? std::string(" (") + name + ")" : std::string());
  }
  if (WIFEXITED(status)) return "it ended with status " + std::to_string(WEXITSTATUS(status));
  return "it ended";
}

DrawingResult Lost(const std::string& drawing, const std::string& why) {
  DrawingResult result;
  result.failed = true;
  result.messages.push_back(DisplayPath(drawing) + ": not read: the process reading it ended " +
                            "before its result was whole: " + why);
  return result;
}

}  // namespace

void ForEachDrawing(const std::vector<std::string>& drawings, std::size_t jobs,
                    const WorkMaker& make, const ResultTaker& take) {
  const std::size_t count = std::min(std::max<std::size_t>(jobs, 1), drawings.size());
  if (count <= 1) {
    if (drawings.empty()) return;
    const DrawingWork work = make();
    for (std::size_t i = 0; i < drawings.size(); ++i) take(i, Guarded(work, drawings[i]));
    return;
  }
  std::vector<Worker> workers;
  for (std::size_t k = 0; k < count; ++k)
    workers.push_back(Start(drawings, k, count, make, workers));
  // The drawings of a worker that could not be started are done here.
  std::optional<DrawingWork> own_work;
  for (std::size_t i = 0; i < drawings.size(); ++i) {
    Worker& worker = workers[i % count];
    if (worker.fd < 0) {
      if (!own_work) own_work = make();
      take(i, Guarded(*own_work, drawings[i]));
      continue;
    }
    if (std::optional<DrawingResult> result = Receive(worker.fd)) {
      take(i, std::move(*result));
      continue;
    }
    // The worker ended before this drawing's result was whole: the drawing
    // is lost, and a new worker takes the ones after it.
    ::close(worker.fd);
    worker.fd = -1;  // closed: not to be closed again by the next worker
    take(i, Lost(drawings[i], HowItEnded(worker.pid)));
    worker =
        i + count < drawings.size() ? Start(drawings, i + count, count, make, workers) : Worker{};
  }
  for (const Worker& worker : workers) {
    if (worker.fd < 0) continue;
    ::close(worker.fd);
    int status = 0;
    ::waitpid(worker.pid, &status, 0);
  }
}

std::size_t ProcessorCount() {
  cpu_set_t set;
  if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) {
    return static_cast<std::size_t>(CPU_COUNT(&set));
  }
  const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
  return online > 0 ? static_cast<std::size_t>(online) : 1;
}

}  // namespace tsqlinks
