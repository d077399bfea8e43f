#pragma once

#include <memory>
#include <string>

#include "core/prompts.h"

namespace orvane {

class Desktop;
class Translation;
struct Fonts;
struct ScreenLayout;

/// The splash screen with a message and a bar, which covers everything during start-up, long loads and shutdown.
/// Each change is shown at once, since the main thread is busy.
class ProgressWindow final : public Progress {
 public:
  ProgressWindow(Desktop& desktop, const ScreenLayout& layout, const Fonts& fonts, const Translation& translation);
  ~ProgressWindow() override;

  void CreateProgressDialog(std::string_view text) override;
  void StepProgressDialog() override;
  void SetProgressStepSize(int step) override;
  void CloseProgressDialog() override;
  void StartHourglassCursor() override;
  void StopHourglassCursor() override;

  bool IsOpen() const { return panel_ != nullptr; }
  /// Empty and 0 while the window is closed.
  std::string Message() const;
  int Percent() const;

 private:
  class Panel;

  Desktop& desktop_;
  const ScreenLayout& layout_;
  const Fonts& fonts_;
  const Translation& translation_;
  std::unique_ptr<Panel> panel_;
};

}  // namespace orvane
