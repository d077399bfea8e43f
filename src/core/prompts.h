#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane {

enum class MessageButtons { Ok, OkCancel, RetryAbortIgnore, YesNoCancel, YesNo, RetryCancel };
enum class Answer { Ok = 1, Cancel, Abort, Retry, Ignore, Yes, No };
enum class MessageIcon { None, Question };

/// How the lower layers ask the pilot something. Main thread only.
class Questions {
 public:
  virtual ~Questions() = default;

  /// Translates both texts and waits for the answer; the timer goes on meanwhile. Escape, or the end of the program,
  /// answers `Abort`.
  virtual Answer ShowMessageDialog(std::string_view text, std::string_view caption, MessageButtons buttons,
                                   MessageIcon icon = MessageIcon::None) = 0;

  void Tell(std::string_view text, std::string_view caption) { ShowMessageDialog(text, caption, MessageButtons::Ok); }
  bool Confirm(std::string_view text, std::string_view caption, MessageIcon icon = MessageIcon::None) {
    return ShowMessageDialog(text, caption, MessageButtons::YesNo, icon) == Answer::Yes;
  }
};

/// Holds what a step has to tell the pilot until the program can show it, so that the step never waits for an answer.
/// For steps that only tell: it answers every message `Ok` at once. Main thread only.
class HeldNotices final : public Questions {
 public:
  Answer ShowMessageDialog(std::string_view text, std::string_view caption, MessageButtons, MessageIcon) override {
    held_.emplace_back(text, caption);
    return Answer::Ok;
  }

  /// Shows each in turn, and forgets them.
  void TellAll(Questions& questions) {
    for (const auto& [text, caption] : std::exchange(held_, {})) questions.Tell(text, caption);
  }

 private:
  std::vector<std::pair<std::string, std::string>> held_;
};

/// How the lower layers show that a long job is going on. Main thread only.
class Progress {
 public:
  virtual ~Progress() = default;

  /// Opens the progress window, or changes its message, which it translates. The bar starts again.
  virtual void CreateProgressDialog(std::string_view text) = 0;
  virtual void StepProgressDialog() = 0;
  /// In percent of the bar; 100 and more is ignored.
  virtual void SetProgressStepSize(int step) = 0;
  virtual void CloseProgressDialog() = 0;

  virtual void StartHourglassCursor() = 0;
  virtual void StopHourglassCursor() = 0;
};

}  // namespace orvane
