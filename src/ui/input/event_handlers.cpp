/*
 * Keeps the actions in a map by name; Run looks a name up through FindEventHandler and calls what
 * it finds.
 */
#include "ui/input/event_handlers.h"

namespace orvane {

// A name registered again keeps the later handler.
void EventHandlers::Register(std::string_view name, EventHandler handler) {
  handlers_.insert_or_assign(std::string(name), std::move(handler));
}

const EventHandler* EventHandlers::FindEventHandler(std::string_view name) const {
  const auto found = handlers_.find(name);
  return found == handlers_.end() ? nullptr : &found->second;
}

void EventHandlers::Run(std::string_view name, std::string_view parameter) const {
  if (const EventHandler* handler = FindEventHandler(name)) (*handler)(parameter);
}

}  // namespace orvane
