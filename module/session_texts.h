// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <string>

namespace module {

// The texts a command session reads once from the language resource
// library, in the order they are loaded.
struct SessionTexts {
  std::string PromptSuffix;         // 46009, appended to every prompt
  std::string PromptIdle;           // 46010
  std::string PromptLinksShown;     // 46011
  std::string PromptNoLink;         // 46012
  std::string PromptOnLink;         // 46013
  std::string PromptUpdating;       // 46014
  std::string RemoveButtonCaption;  // 46018
  std::string RemoveBoxTitle;       // 46019
  std::string RemoveListCaption;    // 46020
  std::string RemoveQuestion;       // 46021
  std::string BrowseTitle;          // 46026
  std::string Text46030;            // 46030, loaded but read by nothing
};

}  // namespace module
