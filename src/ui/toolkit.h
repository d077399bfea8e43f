#pragma once

#include <functional>
#include <string_view>

namespace orvane {

class DataFolder;
class Desktop;
class EventHandlers;
struct Fonts;
struct ScreenLayout;
class StatusMessages;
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
  /// Held back while a dialog is open.
  StatusMessages& Messages;
  /// Woken when a dialog has closed.
  Trigger& DrawingThread;

  /// The help window is a dialog itself, so it is wired from above.
  std::function<void(std::string_view caption, std::string_view text)> ShowHelpDialog = [](auto, auto) {};
};

}  // namespace orvane
