#pragma once

namespace orvane {

struct Layers;
struct ReplayNote;

/// Runs the input event that a note in a replayed file asks for, if a stranger may be trusted with it.
void RunReplayNote(Layers& layers, const ReplayNote& note);

}  // namespace orvane
