// SPDX-License-Identifier: Apache-2.0
#pragma once
// The command's one creatable class, which the host creates when the user
// starts the hyperlink command.
#include <memory>
#include <string>

#include "host/application.h"
#include "host/command_control.h"

namespace module {
class Library;
}  // namespace module

namespace addin {

class CHyperlinks : public host::ApplicationEventHandler {
 public:
  // Class creation; use Library::CreateHyperlinks.
  explicit CHyperlinks(module::Library& library);
  // Class destruction: releases the resource library, disconnects the
  // application's events and unloads the tooltip and the command form.
  ~CHyperlinks() override;
  CHyperlinks(const CHyperlinks&) = delete;
  CHyperlinks& operator=(const CHyperlinks&) = delete;

  // Attaches the host's command object; the command session follows.
  void Command_Initialize(const std::shared_ptr<host::Command>& basic_cmd);

  // The help file of the running host application: its registry name's
  // help entry (resources::GetHelpFileNameFromRegistry); the empty text
  // when no application runs. A failure is reported and gives the empty
  // text.
  std::string HelpFileName();

  void BeforeDocumentClose(const std::shared_ptr<host::Document>& document, bool& to_be_saved,
                           bool& cancel) override;

 private:
  module::Library& library_;
  host::ConnectionPtr m_objKelAppEvents;
};

}  // namespace addin
