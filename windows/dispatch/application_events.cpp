// SPDX-License-Identifier: Apache-2.0
#include "windows/dispatch/application_events.h"

#include <string>

#include "host/error.h"
#include "windows/dispatch/event_sink.h"
#include "windows/dispatch/host_objects.h"

namespace windows::dispatch {

// Turns the application's two close events into calls on a host::ApplicationEventHandler. Connect
// builds one binding per event and hands them to ConnectEvents. When an event arrives, its lambda
// checks the argument count, unpacks the values, lets the handler change local Booleans, then
// copies those back into the host's arguments.
void RequireArguments(std::span<VARIANT* const> arguments, std::size_t count,
                      std::string_view event) {
  // Extra arguments pass; a shortfall must throw because the lambdas index the span unchecked:
  // with two arguments, BeforeDocumentClose would read past the end at arguments[2].
  if (arguments.size() < count) {
    throw host::Error(450, host::kCommandSource,
                      "Wrong number of arguments: " + std::string(event) + " brought " +
                          std::to_string(arguments.size()) + ", expected " + std::to_string(count));
  }
}

// The bindings share ownership of the cache but hold the handler by reference, so it must outlive
// event delivery.
host::ConnectionPtr ApplicationEventsObject::Connect(host::ApplicationEventHandler& handler) {
  std::shared_ptr<ObjectCache> objects = shared_cache();
  const Member& document_close = application_events::kBeforeDocumentClose;
  const Member& window_close = application_events::kBeforeWindowClose;
  std::vector<EventBinding> bindings;
  bindings.push_back({document_close, [objects, &handler, document_close](auto arguments) {
                        RequireArguments(arguments, 3, document_close.name);
                        auto document =
                            objects->WrapValue<DocumentObject>(*arguments[0], document_close.name);
                        bool to_be_saved = BoolOf(*arguments[1], document_close.name);
                        bool cancel = BoolOf(*arguments[2], document_close.name);
                        handler.BeforeDocumentClose(document, to_be_saved, cancel);
                        // Reached only when the handler returns; if it throws, neither Boolean is
                        // written back.
                        WriteBack(*arguments[1], to_be_saved);
                        WriteBack(*arguments[2], cancel);
                      }});
  bindings.push_back({window_close, [objects, &handler, window_close](auto arguments) {
                        RequireArguments(arguments, 2, window_close.name);
                        auto window =
                            objects->WrapValue<WindowObject>(*arguments[0], window_close.name);
                        // Cancel is argument 1 here, since this event carries no save flag.
                        bool cancel = BoolOf(*arguments[1], window_close.name);
                        handler.BeforeWindowClose(window, cancel);
                        WriteBack(*arguments[1], cancel);
                      }});
  return ConnectEvents(dispatch(), std::move(bindings));
}

}  // namespace windows::dispatch
