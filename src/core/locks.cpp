/*
 * Supplies the two facts about a rank that SharedLock::lock passes to the lock-order check: its
 * name, and whether file work is barred under it.
 */
#include "core/locks.h"

namespace orvane {

const char* SharedLock::NameOf(LockRank rank) {
  switch (rank) {
    case LockRank::FlightData:
      return "flight data";
    case LockRank::TaskData:
      return "task data";
    case LockRank::MapDrawing:
      return "map drawing";
    case LockRank::AirspaceChanges:
      return "airspace changes";
    case LockRank::AirspaceWarnings:
      return "airspace warning list";
    case LockRank::SerialPorts:
      return "serial ports";
    case LockRank::TerrainLoading:
      return "terrain loading";
    case LockRank::Terrain:
      return "terrain";
  }
  return "unknown";
}

// TerrainLoading is not among them, so file work may run under it, though not under Terrain.
bool SharedLock::BarsFileWork(LockRank rank) {
  return rank == LockRank::FlightData || rank == LockRank::TaskData || rank == LockRank::Terrain;
}

}  // namespace orvane
