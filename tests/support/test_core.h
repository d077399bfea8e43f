#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "core/core.h"
#include "core/prompts.h"
#include "support/manual_clock.h"
#include "support/recording_sound.h"
#include "support/temp_folder.h"

namespace orvane {

/// A pilot who notes every question and gives prepared answers; after those, OK or Yes.
class ScriptedPilot : public Questions, public Progress {
 public:
  struct Question {
    std::string Text;
    std::string Caption;
  };

  Answer ShowMessageDialog(std::string_view text, std::string_view caption, MessageButtons buttons,
                           MessageIcon icon = MessageIcon::None) override;

  void CreateProgressDialog(std::string_view text) override { ProgressTexts.emplace_back(text); }
  void StepProgressDialog() override {}
  void SetProgressStepSize(int) override {}
  void CloseProgressDialog() override {}
  void StartHourglassCursor() override {}
  void StopHourglassCursor() override {}

  std::deque<Answer> Answers;
  std::vector<Question> Asked;
  std::vector<std::string> ProgressTexts;
};

/// What a `TestCore` stands on, so it has to be made first.
struct TestSurroundings {
  TempFolder Home;
  ManualClock Time;
  RecordingSound Speaker;
  ScriptedPilot Pilot;
};

/// The core of a running program, with default settings and metric units, in a temporary home.
/// As the program does it, under the map-drawing lock.
void SetDrawingEnabled(Core& core, bool enabled);

struct TestCore : TestSurroundings, Core {
  explicit TestCore(Edition edition = Edition::Flight);

  /// Writes a file into the data folder and returns its path.
  std::string WriteData(std::string_view name, std::string_view bytes) const;
  std::string ReadData(std::string_view name) const;

  /// The status messages that have been queued since the last call.
  std::vector<std::string> TakeMessages();
  std::vector<GlideComputerEvent> TakeEvents() { return Events.Take().GlideComputer; }
};

}  // namespace orvane
