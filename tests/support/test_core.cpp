#include "support/test_core.h"

#include "platform/files.h"

namespace orvane {
namespace {

constexpr std::string_view kDataFolder = "OrvaneData";

}  // namespace

Answer ScriptedPilot::ShowMessageDialog(std::string_view text, std::string_view caption, MessageButtons buttons,
                                        MessageIcon) {
  Asked.push_back({std::string(text), std::string(caption)});
  if (Answers.empty()) {
    return buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel ? Answer::Yes : Answer::Ok;
  }
  const Answer answer = Answers.front();
  Answers.pop_front();
  return answer;
}

void SetDrawingEnabled(Core& core, bool enabled) {
  const ScopedLock frame_finished(core.Locks.MapDrawingLock());
  core.State.SetDrawingEnabled(enabled);
}

TestCore::TestCore(Edition edition) : Core(edition, Home.Path("settings"), Home.Path(kDataFolder), Time, Speaker) {
  Folder.CreateDataDirectory();
  Units.Choose(kMetricUnits);
  Messages.Table().StatusFileInit();
  State.ProgramRunning = true;
  State.ProgramStarted = StartupState::Running;
}

std::string TestCore::WriteData(std::string_view name, std::string_view bytes) const {
  return Home.Write(JoinPath(kDataFolder, name), bytes);
}

std::string TestCore::ReadData(std::string_view name) const { return Home.Read(JoinPath(kDataFolder, name)); }

std::vector<std::string> TestCore::TakeMessages() {
  Messages.ClearMessages();
  return Messages.Update().value_or(std::vector<std::string>());
}

}  // namespace orvane
