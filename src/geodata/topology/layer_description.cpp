/*
 * Turns each line of a description into one layer, passing over empty lines and those that start
 * with '*', until the text ends or the limit is reached. A line with missing fields still yields a
 * layer.
 */
#include "geodata/topology/layer_description.h"

#include <algorithm>
#include <cctype>

#include "geodata/relief/colour_ramp.h"
#include "util/line_reader.h"
#include "util/text.h"

namespace orvane {
namespace {

constexpr std::size_t kMostLayers = 20;
constexpr std::size_t kLongestLine = 300;
// Lakes described in this blue are made to match the sea of the relief.
constexpr Colour kDescribedWater{64, 96, 240};

LayerDescription ParseLayer(std::string_view line) {
  const auto field = [&](int index) { return ExtractCsvField(line, index).value_or(""); };
  // What is missing, unreadable or negative becomes 0. With the cap in `channel`, a red of "-5"
  // gives 0 and one of "300" gives 255.
  const auto number = [&](int index) { return std::max(ParseInt(field(index)).value_or(0), 0); };
  const auto channel = [&](int index) { return static_cast<std::uint8_t>(std::min(number(index), 255)); };

  LayerDescription layer{.Name = std::string(field(0)),
                         .ScaleThreshold = ParseDouble(field(1)),
                         .IconNumber = number(2),
                         .Ink = {channel(4), channel(5), channel(6)}};
  // A field such as "*" leaves the layer without labels. "3" becomes index 2, while "0" is held at
  // 0. The cast is needed because isalnum is undefined for negative characters.
  if (!field(3).empty() && std::isalnum(static_cast<unsigned char>(field(3).front()))) {
    layer.LabelField = std::max(number(3) - 1, 0);
  }
  if (layer.Ink == kDescribedWater) layer.Ink = kWaterColour;
  return layer;
}

}  // namespace

std::vector<LayerDescription> ParseTopologyDescription(std::string_view bytes) {
  std::vector<LayerDescription> layers;
  LineReader reader(bytes);
  while (const auto line = reader.ReadLine()) {
    if (line->empty() || line->starts_with('*')) continue;
    layers.push_back(ParseLayer(FirstCharacters(*line, kLongestLine)));
    if (layers.size() == kMostLayers) break;
  }
  return layers;
}

}  // namespace orvane
