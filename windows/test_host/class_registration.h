// SPDX-License-Identifier: Apache-2.0
#pragma once
// Classes of this process made creatable by ProgID for as long as a
// registration lives: a class object each (CoRegisterClassObject), and the
// per-user keys that lead from the ProgID to the class id and back (also
// under the classes root where the system's view of the classes leaves the
// per-user ones out). Keys that were there before are left as they were;
// the ones made here are removed again.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "windows/services/ole_header.h"

namespace windows::test_host {

struct ServedClass {
  std::wstring prog_id;
  CLSID clsid;
  // Makes a new instance with one reference for the caller; throws
  // host::Error or std::exception when it cannot.
  std::function<IDispatch*()> make;
};

class ClassRegistration {
 public:
  // Registers every class; throws std::runtime_error naming the ProgID and
  // the system's reason when one cannot be registered (what was registered
  // until then is undone).
  explicit ClassRegistration(std::vector<ServedClass> classes);
  ~ClassRegistration();
  ClassRegistration(const ClassRegistration&) = delete;
  ClassRegistration& operator=(const ClassRegistration&) = delete;

 private:
  void Undo();
  void WriteKeys(const ServedClass& served, HKEY root, const wchar_t* classes);
  static bool Resolves(const ServedClass& served);

  std::vector<ServedClass> classes_;
  std::vector<DWORD> cookies_;
  std::vector<std::pair<HKEY, std::wstring>> made_keys_;  // deepest last
};

// The text form of a class id, "{...}".
std::wstring ClassIdText(const CLSID& clsid);

}  // namespace windows::test_host
