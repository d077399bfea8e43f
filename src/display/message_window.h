#pragma once

#include "ui/controls/widgets.h"

namespace orvane {

class StatusMessages;
struct Fonts;
struct ScreenLayout;
struct Settings;

/// Shows the status messages over the map, one below the other, and is hidden while there are none.
/// A tap on it ends them all.
class MessageWindow : public StaticText {
 public:
  MessageWindow(Window& parent, const ScreenLayout& layout, const Fonts& fonts, StatusMessages& messages,
                const Settings& settings);

  /// The timer's step. True when the shown messages have changed.
  bool RenderMessages();

 private:
  Rect Place(int messages) const;

  const ScreenLayout& layout_;
  StatusMessages& messages_;
  const Settings& settings_;
};

}  // namespace orvane
