// SPDX-License-Identifier: Apache-2.0
// A stand-in for a web browser in the launch tests: writes what it was
// started with to the file named by TSQ_RECORD, entries ending in NUL:
// "0:" its program name, "a:" each argument, "e:FOO=" and "e:X=" those
// variables ("<unset>" when not set), "f:" each open descriptor. The file
// appears whole (written beside it, then renamed).
#include <dirent.h>
#include <stdlib.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  std::string record;
  auto add = [&](const std::string& entry) {
    record += entry;
    record += '\0';
  };
  std::string program = argv[0];
  add("0:" + program.substr(program.rfind('/') + 1));
  for (int i = 1; i < argc; ++i) add(std::string("a:") + argv[i]);
  for (const char* name : {"FOO", "X"}) {
    const char* value = getenv(name);
    add(std::string("e:") + name + "=" + (value ? value : "<unset>"));
  }
  if (DIR* fds = opendir("/proc/self/fd")) {
    while (const dirent* entry = readdir(fds)) {
      if (entry->d_name[0] == '.' || std::atoi(entry->d_name) == dirfd(fds)) continue;
      add(std::string("f:") + entry->d_name);
    }
    closedir(fds);
  }
  const char* target = getenv("TSQ_RECORD");
  if (!target) return 2;
  const std::string partial = std::string(target) + ".partial";
  FILE* out = std::fopen(partial.c_str(), "wb");
  if (!out) return 3;
  std::fwrite(record.data(), 1, record.size(), out);
  if (std::fclose(out) != 0) return 4;
  return std::rename(partial.c_str(), target) == 0 ? 0 : 5;
}
