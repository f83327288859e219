// SPDX-License-Identifier: Apache-2.0
#pragma once
// Checks of the rows of a link report, without network: that the files
// file links name exist, that a drawing link's drawing opens and has its
// sheet, that web addresses are well formed, that each object's links have
// one default, and that sheet entries and drawing links match.
#include <vector>

#include "host/application.h"
#include "platform/file_probe.h"
#include "report/link_report.h"

namespace report {

// Adds to each row's `problems` a plain reason for every fault found.
// Drawings are opened through `application`'s Documents without a window,
// each once per call, and closed again unless they were open before. A host
// call that fails becomes a problem of the row it was made for; the checks
// go on.
void CheckLinks(host::Application& application, platform::FileProbe& files, std::vector<LinkRow>& rows);

// Whether any row has a problem.
bool AnyBroken(const std::vector<LinkRow>& rows);

}  // namespace report
