// SPDX-License-Identifier: Apache-2.0
#pragma once
// A failed automation call as the core sees it: the HRESULT and the
// exception information an IDispatch call gives, turned into host::Error
// with the error numbers the command tells apart.

#include <string_view>

#include "host/error.h"
#include "windows/services/ole_header.h"

namespace windows::dispatch {

// The error a call of `member` failed with. `exception` is read when
// `result` is DISP_E_EXCEPTION (its deferred part filled in first, its
// texts freed afterwards; it may be null otherwise):
// - an unknown member (DISP_E_MEMBERNOTFOUND, DISP_E_UNKNOWNNAME) is 438,
//   no memory (E_OUTOFMEMORY) 7, DISP_E_OVERFLOW 6, DISP_E_BADINDEX 9,
//   DISP_E_TYPEMISMATCH 13, a wrong argument count 450, a missing
//   interface 430;
// - a control's own error (FACILITY_CONTROL, 0x800Axxxx) is its low word;
// - an exception keeps its source, description, help file and help
//   context, and takes its number from wCode, else from scode as above
//   (440, automation error, when both are 0);
// - any other HRESULT keeps its value as the number, with the system's
//   text for it.
// Errors without a source of their own name the command's library, as an
// automation client's runtime does; an empty description names `member`.
host::Error CallError(HRESULT result, EXCEPINFO* exception, std::string_view member);

// Throws CallError(result, exception, member) when `result` failed.
void ThrowIfFailed(HRESULT result, EXCEPINFO* exception, std::string_view member);

}  // namespace windows::dispatch
