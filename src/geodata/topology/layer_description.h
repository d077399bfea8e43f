#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pixels.h"

namespace orvane {

/// The icon number of the pilot's markers. Any other number but 0 draws the symbol of a place.
inline constexpr int kMarkerIcon = 219;

/// One line of a topology description: "name,threshold,icon,label field,red,green,blue".
struct LayerDescription {
  std::string Name;           ///< Of the shapefile, without its extension.
  double ScaleThreshold = 0;  ///< The largest map scale at which the layer shows.
  int IconNumber = 0;
  std::optional<int> LabelField;  ///< Counted from 0, though the file counts from 1.
  Colour Ink;

  bool operator==(const LayerDescription&) const = default;
};

/// The first 20 layers in the bytes of a description file.
std::vector<LayerDescription> ParseTopologyDescription(std::string_view bytes);

}  // namespace orvane
