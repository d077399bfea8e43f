#pragma once

namespace orvane {

struct Layers;

/// One step of the calculation thread. It works on copies of the two shared records, so nobody waits for it.
void RunCalculationCycle(Layers& layers);

}  // namespace orvane
