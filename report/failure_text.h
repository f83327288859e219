// SPDX-License-Identifier: Apache-2.0
#pragma once
// How the report words a failed host call for the row it concerns.
#include <exception>
#include <string>

namespace report {

// The failure's description, with the host's error number when it is a
// host::Error: "File not found: a.tsq (error 53)".
std::string FailureText(const std::exception& failure);

}  // namespace report
