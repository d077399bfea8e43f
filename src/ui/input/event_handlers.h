#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace orvane {

using EventHandler = std::function<void(std::string_view parameter)>;

/// The actions that keys, buttons and events can be bound to, by their exact names. A binding holds only the name, so
/// the built-in ones work as soon as there is a handler; the input-event file needs its handlers before it is read.
class EventHandlers {
 public:
  void Register(std::string_view name, EventHandler handler);
  /// Null when there is none.
  const EventHandler* FindEventHandler(std::string_view name) const;
  /// Does nothing for an unknown name.
  void Run(std::string_view name, std::string_view parameter) const;

 private:
  std::map<std::string, EventHandler, std::less<>> handlers_;
};

}  // namespace orvane
