#pragma once

#include <string_view>

namespace orvane {

class EventHandlers;
class InputBindings;
class LineReader;

/// Adds the records of an input-event file, given as its bytes, or replaces the bindings with them when its first line
/// says "#CLEAR". Whatever is unknown or too long is skipped. Records are separated by an empty line; the end of the
/// text ends the last one too:
///
///     mode=Nav1 Nav2
///     type=key
///     data=APP1
///     event=Mode Nav2
///     label=Nav
///     location=1
///
/// The events of a record run from its last "event" line to its first.
void ParseInputEvents(std::string_view bytes, const EventHandlers& handlers, InputBindings& bindings);
void ParseInputEvents(LineReader& reader, const EventHandlers& handlers, InputBindings& bindings);

}  // namespace orvane
