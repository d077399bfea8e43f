/*
 * Collects the "key=value" lines of a file in a Record and binds it when an empty line or the end
 * of the text closes it. ReadField checks and stores one field at a time, and AddEvent builds the
 * chain as the lines come in. CloseRecord then enters the finished record in each mode it lists.
 */
#include "ui/input/input_event_file.h"

#include "core/event_call.h"
#include "ui/input/event_handlers.h"
#include "ui/input/event_names.h"
#include "ui/input/input_bindings.h"
#include "util/line_reader.h"
#include "util/text.h"

namespace orvane {
namespace {

constexpr std::size_t kMaxLineLength = 2047;
constexpr std::size_t kMaxModeListLength = 1023;
constexpr std::size_t kMaxValueLength = 255;

struct Record {
  std::string Modes;
  std::string Type;
  std::string Data;
  std::string Label;
  int Location = 0;
  EventChain Events;
};

void AddEvent(Record& record, std::string_view text, const EventHandlers& handlers, InputBindings& bindings) {
  // A name without a handler adds nothing, but the record's other events remain. Each new event is
  // put in front of the chain so far.
  const EventCall call = ParseEventCall(text);
  if (handlers.FindEventHandler(call.Name))
    record.Events = bindings.MakeEvent(call.Name, call.Parameter, record.Events);
}

void ReadField(Record& record, KeyValue field, const EventHandlers& handlers, InputBindings& bindings) {
  // The limit counts characters, and is larger for "mode" since that field can list several names.
  const std::size_t limit = field.Key == "mode" ? kMaxModeListLength : kMaxValueLength;
  // A skipped value leaves the field as it was. Of several accepted lines with the same key the
  // last one counts, except for "event", whose lines add up.
  if (field.Value.empty() || CountCharacters(field.Value) > limit) return;

  if (field.Key == "mode") record.Modes = field.Value;
  if (field.Key == "type") record.Type = field.Value;
  if (field.Key == "data") record.Data = field.Value;
  if (field.Key == "label") record.Label = DuplicateUnescaped(field.Value);
  if (field.Key == "location") record.Location = ParseInt(field.Value).value_or(record.Location);
  if (field.Key == "event") AddEvent(record, field.Value, handlers, bindings);
}

// The modes, labels and triggers of a record share one chain object. ProcessKeyPress relies on
// this when it compares pointers to find the buttons of a key.
void CloseRecord(const Record& record, InputBindings& bindings) {
  const auto bind = [&](auto& table, const auto& trigger) {
    // A record without events stores a null chain over any earlier binding. FindBinding takes that
    // as unbound and goes on to the default mode.
    if (trigger) table[*trigger] = record.Events;
  };
  for (const std::string_view name : TokenizeString(record.Modes, " ")) {
    InputMode* mode = bindings.FindOrMakeMode(name);
    if (!mode) continue;
    // Location starts at 0, so a record that gives none makes no label.
    if (record.Location > 0) mode->MakeLabel({record.Label, record.Location, record.Events});
    if (record.Type == "key") bind(mode->Keys, FindKeyCode(record.Data));
    if (record.Type == "gce") bind(mode->GlideComputerEvents, FindGlideComputerEvent(record.Data));
    if (record.Type == "ne") bind(mode->NmeaEvents, FindNmeaEvent(record.Data));
  }
}

}  // namespace

void ParseInputEvents(std::string_view bytes, const EventHandlers& handlers, InputBindings& bindings) {
  LineReader reader(bytes);
  ParseInputEvents(reader, handlers, bindings);
}

void ParseInputEvents(LineReader& reader, const EventHandlers& handlers, InputBindings& bindings) {
  Record record;
  while (const auto line = reader.ReadLine(kMaxLineLength)) {
    if (line->starts_with('\0')) break;
    // The mark may stand anywhere in the first line, even after other characters.
    if (reader.LineNumber() == 1 && line->find("#CLEAR") != line->npos) bindings.Clear();

    if (line->empty()) {
      CloseRecord(record, bindings);
      record = {};
    } else if (const auto field = SplitKeyValue(*line)) {
      ReadField(record, *field, handlers, bindings);
    }
  }
  // A file saved by an editor often ends without an empty line; its last record is meant all the same.
  CloseRecord(record, bindings);
}

}  // namespace orvane
