#pragma once

#include "platform/font.h"

namespace orvane {

struct ScreenLayout;

/// The display fonts. Each knows its own FontHeightInfo.
struct Fonts {
  Font InfoWindowFont;     ///< Infobox values.
  Font TitleWindowFont;    ///< Infobox titles and comments.
  Font CDIWindowFont;      ///< The course-deviation strip.
  Font MapLabelFont;       ///< Topology labels.
  Font StatisticsFont;     ///< Charts and statistics.
  Font MapWindowFont;      ///< Map texts and dialogs.
  Font MapWindowBoldFont;  ///< Bold map texts, screen buttons and status messages.
};

/// Sizes the fonts for the client area and its infoboxes.
Fonts InitialiseFonts(const ScreenLayout& layout);
/// The fonts of dialogs. A square screen has them as large as the upright screen that its layouts are drawn for, and
/// scrolls what does not fit.
Fonts InitialiseDialogFonts(const ScreenLayout& layout);

}  // namespace orvane
