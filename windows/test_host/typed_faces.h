// SPDX-License-Identifier: Apache-2.0
#pragma once
// The typed faces of the served objects: each object kind's members as the
// test host's type library (host_types.idl) describes them, for a table
// that serves through the system's dispatch. A face's function takes its
// arguments as the system's dispatch hands them over (already checked and
// converted by the type information) and carries the member out through
// the object's own call; a failure goes back as the function's HRESULT
// with an error object (IErrorInfo) for its texts.
#include <memory>

#include "windows/test_host/served_object.h"

namespace windows::test_host {

// The face of `served` by its kind; null for a kind the library does not
// describe. The type library is read from this program's resources once.
// Throws std::runtime_error when it cannot be read.
std::unique_ptr<TypedFace> TypedFaceOf(ServedObject& served);

}  // namespace windows::test_host
