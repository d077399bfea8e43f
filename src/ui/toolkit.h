#pragma once

#include <functional>
#include <string_view>

namespace orvane {

class DataFolder;
class Desktop;
class EventHandlers;
struct Fonts;
struct ScreenLayout;
class Translation;
class Trigger;
class UserActivity;
class ZoomAnimation;

/// What dialogs and their controls are made with. All of the toolkit belongs to the main thread.
struct Toolkit {
  Desktop& Windows;
  const ScreenLayout& Layout;
  const Fonts& Typefaces;
  const Translation& Texts;
  const DataFolder& Folder;
  const EventHandlers& Handlers;
  UserActivity& Activity;
  ZoomAnimation& Animation;
  /// Woken when a dialog has closed.
  Trigger& DrawingThread;

  /// True as each dialog opens and false as it closes, so that no status message covers it.
  std::function<void(bool)> BlockMessages = [](bool) {};
  std::function<void(std::string_view caption, std::string_view text)> ShowHelpDialog = [](auto, auto) {};
};

}  // namespace orvane
