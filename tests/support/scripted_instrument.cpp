#include "support/scripted_instrument.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "platform/serial_device.h"
#include "support/manual_clock.h"
#include "support/pseudo_terminal.h"

namespace orvane {

class ScriptedInstrument::MemoryDevice final : public SerialDevice {
 public:
  MemoryDevice(ScriptedInstrument& unit, ManualClock& clock) : unit_(unit), clock_(clock) {}

  std::optional<std::size_t> Read(std::span<char> buffer, int timeout_ms) override {
    const std::lock_guard lock(unit_.mutex_);
    const std::string bytes = unit_.TakeOutput(buffer.size());
    clock_.Advance(bytes.empty() ? timeout_ms : std::ssize(bytes));
    if (bytes.empty() && unit_.vanished_) return std::nullopt;
    return bytes.copy(buffer.data(), buffer.size());
  }

  bool Write(std::string_view bytes) override {
    const std::lock_guard lock(unit_.mutex_);
    if (unit_.vanished_) return false;
    unit_.Hear(bytes);
    return true;
  }

  void Purge() override {
    const std::lock_guard lock(unit_.mutex_);
    unit_.output_.clear();
  }

  bool SetSpeed(int baud) override {
    unit_.speed_ = baud;
    return true;
  }
  int Speed() const override { return unit_.speed_; }
  void Wake() override {}

 private:
  ScriptedInstrument& unit_;
  ManualClock& clock_;
};

ScriptedInstrument::ScriptedInstrument() = default;

ScriptedInstrument::~ScriptedInstrument() {
  serving_ = false;
  if (server_.joinable()) server_.join();
}

ScriptedInstrument& ScriptedInstrument::Expect(std::string_view bytes) {
  return bytes.empty() ? *this : Add({Step::Kind::Expect, std::string(bytes)});
}
ScriptedInstrument& ScriptedInstrument::ExpectAny(std::size_t count) {
  return count == 0 ? *this : Add({Step::Kind::ExpectAny, {}, count});
}
ScriptedInstrument& ScriptedInstrument::Skip(std::string_view any_of) {
  return Add({Step::Kind::Skip, std::string(any_of)});
}
ScriptedInstrument& ScriptedInstrument::ExpectSpeed(int baud) {
  return Add({Step::Kind::ExpectSpeed, {}, static_cast<std::size_t>(baud)});
}
ScriptedInstrument& ScriptedInstrument::Reply(std::string_view bytes) {
  return Add({Step::Kind::Reply, std::string(bytes)});
}
ScriptedInstrument& ScriptedInstrument::Chatter(std::string_view text) {
  return Add({Step::Kind::Chatter, std::string(text)});
}
ScriptedInstrument& ScriptedInstrument::Vanish() { return Add({Step::Kind::Vanish}); }
ScriptedInstrument& ScriptedInstrument::IgnoreTheRest() { return Add({Step::Kind::IgnoreTheRest}); }

std::unique_ptr<SerialDevice> ScriptedInstrument::InMemory(ManualClock& clock, int baud) {
  speed_ = baud;
  return std::make_unique<MemoryDevice>(*this, clock);
}

std::string ScriptedInstrument::OnPseudoTerminal() {
  terminal_ = std::make_unique<PseudoTerminal>();
  serving_ = true;
  server_ = std::thread(&ScriptedInstrument::Serve, this);
  return terminal_->Path();
}

testing::AssertionResult ScriptedInstrument::PlayedOut() {
  std::unique_lock lock(mutex_);
  const std::chrono::milliseconds patience(terminal_ ? PseudoTerminal::kPatienceMs : 0);
  progress_.wait_for(lock, patience, [this] { return IsAtEnd() || !fault_.empty(); });

  if (fault_.empty() && IsAtEnd()) return testing::AssertionSuccess();
  const std::string problem =
      fault_.empty() ? "still expects " + testing::PrintToString(script_.front().Bytes) : fault_;
  constexpr std::size_t kShown = 200;
  return testing::AssertionFailure() << "the instrument " << problem << "; the last that it heard was "
                                     << testing::PrintToString(heard_.substr(std::max(heard_.size(), kShown) - kShown));
}

std::string ScriptedInstrument::TakeHeard() {
  const std::lock_guard lock(mutex_);
  return std::exchange(heard_, {});
}

int ScriptedInstrument::Speed() const { return terminal_ ? terminal_->Speed() : speed_.load(); }

ScriptedInstrument& ScriptedInstrument::Add(Step step) {
  const std::lock_guard lock(mutex_);
  script_.push_back(std::move(step));
  Act();
  return *this;
}

void ScriptedInstrument::Hear(std::string_view bytes) {
  heard_ += bytes;
  for (const char byte : bytes) {
    if (fault_.empty() && !vanished_) HearByte(byte);
    Act();
  }
}

void ScriptedInstrument::HearByte(char byte) {
  const auto shown = [&] { return testing::PrintToString(std::string(1, byte)); };
  if (script_.empty()) {
    fault_ = "got " + shown() + " after the end of its script";
    return;
  }
  Step& step = script_.front();
  if (step.What == Step::Kind::Skip && step.Bytes.find(byte) == std::string::npos) {
    script_.pop_front();
    Act();
    HearByte(byte);
  } else if (step.What == Step::Kind::ExpectAny) {
    if (--step.Number == 0) script_.pop_front();
  } else if (step.What == Step::Kind::Expect && step.Bytes.front() != byte) {
    fault_ = "got " + shown() + " in place of " + testing::PrintToString(step.Bytes);
  } else if (step.What == Step::Kind::Expect) {
    if (step.Bytes.erase(0, 1).empty()) script_.pop_front();
  }
}

/// Does the steps at the head of the script that wait for nothing.
void ScriptedInstrument::Act() {
  for (; !script_.empty() && fault_.empty(); script_.pop_front()) {
    const Step& step = script_.front();
    if (step.What == Step::Kind::Reply) {
      output_ += step.Bytes;
    } else if (step.What == Step::Kind::Chatter) {
      chatter_ = step.Bytes;
    } else if (step.What == Step::Kind::Vanish) {
      vanished_ = true;
    } else if (step.What != Step::Kind::ExpectSpeed) {
      break;
    } else if (std::cmp_not_equal(Speed(), step.Number)) {
      fault_ = "was spoken to at " + std::to_string(Speed()) + " baud";
    }
  }
  progress_.notify_all();
}

bool ScriptedInstrument::IsAtEnd() const {
  return std::ranges::all_of(script_, [](const Step& step) {
    return step.What == Step::Kind::IgnoreTheRest || step.What == Step::Kind::Skip;
  });
}

std::string ScriptedInstrument::TakeOutput(std::size_t limit) {
  if (output_.empty() && !vanished_) output_ = chatter_;
  const std::string bytes = output_.substr(0, limit);
  output_.erase(0, limit);
  return bytes;
}

void ScriptedInstrument::Serve() {
  constexpr int kPollMs = 5;
  while (serving_) {
    const std::string bytes = terminal_->Receive(1, kPollMs);
    std::unique_lock lock(mutex_);
    Hear(bytes);
    const std::string output = TakeOutput(std::string::npos);
    if (vanished_ && output.empty()) return terminal_->Unplug();
    lock.unlock();
    terminal_->Send(output);
  }
}

}  // namespace orvane
