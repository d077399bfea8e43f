#pragma once

#include "platform/pixels.h"

namespace orvane {

/// The colours that the infoboxes and the vario gauge share.
struct PanelColours {
  Colour Background;
  Colour Text;
  Colour Label;
  Colour Red;
  Colour Blue;
};

inline constexpr Colour kPanelBorderColour{80, 80, 80};

constexpr PanelColours ChoosePanelColours(bool inverse) {
  if (inverse) return {kBlack, kWhite, {160, 160, 160}, {255, 112, 112}, {144, 144, 255}};
  return {kWhite, kBlack, {95, 95, 95}, {255, 0, 0}, {0, 0, 255}};
}

}  // namespace orvane
