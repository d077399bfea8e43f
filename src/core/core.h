#pragma once

#include <string>

#include "core/data_folder.h"
#include "core/event_queue.h"
#include "core/flight_data.h"
#include "core/loading_marker.h"
#include "core/locks.h"
#include "core/profiles.h"
#include "core/run_state.h"
#include "core/settings.h"
#include "core/settings_key.h"
#include "core/settings_writer.h"
#include "core/startup_log.h"
#include "core/status_messages.h"
#include "core/translation.h"
#include "core/trigger.h"
#include "core/units.h"
#include "core/user_activity.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/sound.h"

namespace orvane {

/// The long-lived objects that every layer shares. Each member may refer to those above it.
struct Core {
  Core(Edition edition, std::string settings_path, std::string data_path, orvane::Clock& clock, orvane::Sound& sound,
       FileLayer& files = PlainFiles());

  orvane::Clock& Clock;
  orvane::Sound& Sound;
  /// What the files that outlast the program are written through.
  FileLayer& Files;
  RunState State;
  DataFolder Folder;
  StartupLog Log;

  SettingsKey Key;
  orvane::LoadingMarker LoadingMarker;
  orvane::Units Units;
  orvane::Settings Settings;
  /// Main thread only.
  SettingsChangedFlags SettingsChanged;
  orvane::Profiles Profiles;

  orvane::Locks Locks;
  orvane::Triggers Triggers;
  FlightData Flight;
  FlightSettings Conditions;

  orvane::Translation Translation;
  StatusMessages Messages;
  orvane::SettingsWriter SettingsWriter;
  EventQueue Events;
  UserActivity Activity;
};

}  // namespace orvane
