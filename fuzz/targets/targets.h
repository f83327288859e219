// SPDX-License-Identifier: Apache-2.0
#pragma once
// The fuzz targets' bodies: each takes one input, runs a reader of the
// project on it and checks what must hold whatever the input. A check that
// fails throws CheckFailure; the libFuzzer entry points turn that into a
// crash, and the regression test (tests/fuzz/) into a test failure, so the
// same checks run under libFuzzer, under the sanitizers and in the ordinary
// test suite.
#include <stdexcept>
#include <string>
#include <string_view>

namespace fuzz {

class CheckFailure : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Throws CheckFailure with `what` unless `condition` holds.
void Check(bool condition, const std::string& what);

// The .tsq reader: a file it accepts saves and reads back to the same file.
void TsqReader(std::string_view input);
// The language resource file reader: any text parses, and what it yields
// is what the lines say.
void ResourceFile(std::string_view input);
// The session-script reader: a script it accepts prints, in canonical form,
// as a script that reads back to the same steps.
void SessionScript(std::string_view input);
// The settings file of the registry substitute: any text parses; values
// found are values the file holds.
void SettingsFile(std::string_view input);
// The link-text rules: links::DeriveName, StripNumberSuffix and
// StripDefault on the input, and FollowLink with the input's first line as
// the link (its second line, when there is one, as the object's sheet
// entry for it) in a session with a recording platform. "{dir}" stands for
// a folder that holds other.tsq, upper.TSQ and we!rd.tsq (sheets Plan,
// Details and A!B) and part.sym.
void LinkText(std::string_view input);

}  // namespace fuzz
