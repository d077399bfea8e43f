/*
 * Runs the program without a screen or a user by doing the work inside Wait, where its main thread
 * would otherwise idle. A wake-up or an open dialog goes first, then a step of the start-up or of
 * the derived class, and the virtual clock moves on only when none of them had anything to do. The
 * functions beside it collect durations and read processor time and peak memory.
 */
#include "bench_program.h"

#include <ctime>
#include <fstream>
#include <string_view>

#include "app/layers.h"
#include "ui/controls/wnd_form.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

/// The copy is writable even when the original is not.
void CopyFolder(const fs::path& from, const fs::path& to) {
  fs::create_directory(to);
  for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
    const fs::path copy = to / entry.path().filename();
    if (entry.is_directory()) {
      CopyFolder(entry.path(), copy);
    } else if (entry.is_regular_file()) {
      fs::copy_file(entry.path(), copy);
      fs::permissions(copy, fs::perms::owner_write, fs::perm_options::add);
    }
  }
}

WndButton* FindButton(WndControl& control, std::string_view caption) {
  for (const auto& client : control.Clients()) {
    auto* button = dynamic_cast<WndButton*>(client.get());
    if (button && button->GetCaption() == caption) return button;
    if (WndButton* inner = FindButton(*client, caption)) return inner;
  }
  return nullptr;
}

}  // namespace

void Durations::Add(std::chrono::nanoseconds duration) {
  ++counts_[std::chrono::round<std::chrono::microseconds>(duration).count()];
  ++total_;
}

double Durations::Percentile(double share) const {
  int seen = 0;
  // The map is in ascending order, so the walk stops at the first duration that covers the share.
  // For 10, 10, 20 and 50 microseconds, a share of 0.5 needs two and gives 10, while 0.99 needs
  // 3.96 and gives 50.
  for (const auto& [microseconds, count] : counts_) {
    if ((seen += count) >= share * total_) return static_cast<double>(microseconds);
  }
  return 0;
}

std::chrono::nanoseconds ThreadTime() {
  timespec time{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
  return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

double PeakResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  double kilobytes = 0;
  for (std::string word; status >> word;) {
    if (word == "VmHWM:") status >> kilobytes;
  }
  return kilobytes / 1024;
}

// program_ is built from home_, clock_ and silence_, so they must stay declared before it.
BenchProgram::BenchProgram(const fs::path& data_folder, std::vector<std::string> arguments)
    : program_({Edition::Simulator, std::move(arguments), home_.Path("settings"), home_.Path("OrvaneData"), *this,
                clock_, silence_, Worker::Mode::Stepped}) {
  CopyFolder(data_folder, home_.Path("OrvaneData"));
}

void BenchProgram::Wait(std::optional<int> timeout_ms) {
  if (TakeWakeUp() || AnswerDialog()) return;
  if (running_ ? StepRunning() : StepStartup()) return;
  clock_.Advance(timeout_ms.value_or(1000));
}

bool BenchProgram::AnswerDialog() {
  Layers& layers = program_.GetLayers();
  auto* form = dynamic_cast<WndForm*>(layers.Desktop.ModalWindow());
  if (!form) return false;

  WndButton* agree = FindButton(*form, layers.Core.Translation.TranslateText("Yes"));
  if (!agree) agree = FindButton(*form, layers.Core.Translation.TranslateText("OK"));
  // Only dialogs before the program runs count, and a message box counts even without a button to
  // agree.
  if (!running_ && (agree || form->GetName() == MessageBox::kFormName)) ++questions_;
  form->Close();
  if (agree) agree->Click();
  return true;
}

bool BenchProgram::StepStartup() {
  if (program_.StepWorkers()) return true;
  Layers& layers = program_.GetLayers();
  if (!layers.Core.State.IsRunning()) return false;

  // The start-up's own events load the task.
  layers.Ui.Input.ProcessQueuedEvents();
  // Work that the events gave the workers has to be finished before the program counts as running.
  while (program_.StepWorkers()) {
  }
  running_ = true;
  OnRunning();
  return true;
}

}  // namespace orvane
