/*
 * Builds the parts of the moving map and hands each one the shared data and the parts it works
 * with. Members are constructed in the order of their declaration, not of this list, so a part
 * must be declared below those it is given.
 */
#include "display/map/moving_map.h"

#include "core/core.h"
#include "geodata/geodata.h"
#include "glide/glide.h"

namespace orvane {

// The parent's type is qualified because the member called Window hides the class name in this
// scope.
MovingMap::MovingMap(Core& core, Geodata& geodata, Glide& glide, orvane::Window& parent, const ScreenLayout& layout,
                     const Fonts& fonts)
    : View(core.Settings, core.Units, core.State, core.Triggers.MapDirty, glide.Task, layout, Hooks),
      Queries(core.Settings, core.Units, core.Translation, core.Messages, core.Flight, glide.Task, glide.Airspaces,
              glide.Polar, glide.ReachWorker, View, Hooks),
      Window(parent, layout, core.State, core.Flight, View, Queries, Hooks),
      Icons(layout.LayoutScale),
      Kit{core.Settings, core.Units, core.Translation, core.State, layout, fonts, Icons},
      Drawing(Kit,
              {geodata.Terrain, geodata.Weather, geodata.Relief, geodata.Topology, glide.Airspaces, glide.Task,
               glide.Trail, glide.Contest, glide.Polar, core.Conditions, glide.ReachWorker},
              core.Clock, core.Locks, core.Triggers.MapDirty, core.Flight, View, Window, Hooks) {}

}  // namespace orvane
