// SPDX-License-Identifier: Apache-2.0
#pragma once
// Reads what the test recorder (argv_recorder, a stand-in for a web
// browser) was started with.
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace testing_support {

// The recorder's program file, built beside the tests.
inline constexpr const char* kRecorder = TSQ_ARGV_RECORDER;

struct RecorderRecord {
  std::string program;  // the file name it ran under
  std::vector<std::string> arguments;
  std::map<std::string, std::string> environment;  // FOO and X
  std::vector<int> descriptors;
};

// The record the recorder wrote to `path` (the file TSQ_RECORD named).
inline RecorderRecord ReadRecorderRecord(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  RecorderRecord record;
  std::string entry;
  while (std::getline(in, entry, '\0')) {
    if (entry.size() < 2) continue;
    const std::string value = entry.substr(2);
    switch (entry[0]) {
      case '0':
        record.program = value;
        break;
      case 'a':
        record.arguments.push_back(value);
        break;
      case 'e':
        record.environment[value.substr(0, value.find('='))] = value.substr(value.find('=') + 1);
        break;
      case 'f':
        record.descriptors.push_back(std::stoi(value));
        break;
    }
  }
  return record;
}

}  // namespace testing_support
