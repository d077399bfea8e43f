#include "dialogs/vega/vario_dialog.h"

#include <fmt/core.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "core/core.h"
#include "dialogs/dialog_context.h"
#include "dialogs/vega/vega_demo_dialog.h"
#include "dialogs/vega/vega_parameters.h"
#include "instruments/instruments.h"
#include "platform/window.h"
#include "ui/dialog.h"
#include "ui/ui.h"

namespace orvane {
namespace {

/// What the Vega needs to deal with one sentence.
constexpr int kAnswerMs = 250;

/// The temperature probe's "AUTO" is the one choice that does not travel as its index.
constexpr std::string_view kTemperatureProbe = "HasTemperature";
constexpr int kAutoProbeIndex = 2;
constexpr int kAutoProbeCode = 255;

/// The setting "Vega<name>Updated". The driver sets it to Fresh whenever it has stored a value in "Vega<name>".
enum class Report { Awaited = 0, Fresh = 1, Seen = 2 };

std::vector<Pager::Page> ListPages() {
  return {
      {"frmHardware", " 1 Hardware"},
      {"frmCalibration", " 2 Calibration"},
      {"frmAudioModes", " 3 Audio Modes"},
      {"frmAudioDeadband", " 4 Deadband"},
      {"frmCruiseFaster", " 5 Tones: Cruise Faster"},
      {"frmCruiseSlower", " 6 Tones: Cruise Slower"},
      {"frmCruiseLift", " 7 Tones: Cruise in Lift"},
      {"frmCirclingClimbingHi", " 8 Tones: Circling, climbing fast"},
      {"frmCirclingClimbingLow", " 9 Tones: Circling, climbing slow"},
      {"frmCirclingDescending", "10 Tones: Circling, descending"},
      {"frmLogger", "11 Vario flight logger"},
      {"frmMixer", "12 Audio mixer"},
      {"frmFlarmAlerts", "13 FLARM Alerts"},
      {"frmFlarmIdentification", "14 FLARM Identification"},
      {"frmFlarmRepeats", "15 FLARM Repeats"},
      {"frmAlerts", "16 Alerts"},
      {"frmLimits", "17 Airframe Limits"},
      {"frmSchemes", "18 Audio Schemes"},
      {"frmDisplay", "19 Display"},
  };
}

struct ParameterRow {
  std::string ValueKey() const { return "Vega" + Name; }
  std::string ReportKey() const { return "Vega" + Name + "Updated"; }

  bool IsEdited() const { return Value && Value->IsChanged(); }
  /// A value that the row cannot hold leaves it blank.
  void Show(int value) {
    if (!Value) return;
    Value->Show(value);
    Property->SetBlank(!Value->Field().CanHold(value));
  }

  std::string Name;
  /// Both absent for a parameter that the layout has no row for.
  std::optional<WatchedField> Value{};
  WndProperty* Property = nullptr;
  /// A value has been sent, and the Vega has not reported since.
  bool Unconfirmed = false;
};

/// Hands the dialog's sentences to the Vega one at a time, no faster than it can take them, while the dialog runs on.
/// Main thread.
class VegaOutbox final : public Window {
 public:
  /// `on_tick` runs at every pause between two sentences, whether or not one is waiting.
  VegaOutbox(Window& parent, const DialogContext& context, std::function<void()> on_tick)
      : Window(parent, {}, false), context_(context), on_tick_(std::move(on_tick)) {
    StartTimer(kAnswerMs);
  }

  /// A newer value of a parameter takes the place of one that still waits. The simulator has no Vega to wait for.
  void Queue(std::string body) {
    if (context_.Core.State.IsSimulator) return Send(body);
    if (const std::size_t value = body.find(',', kSet.size()); body.starts_with(kSet) && value != body.npos) {
      const std::string_view parameter = std::string_view(body).substr(0, value + 1);
      const auto waiting =
          std::ranges::find_if(waiting_, [&](const auto& other) { return other.starts_with(parameter); });
      if (waiting != waiting_.end()) {
        *waiting = std::move(body);
        return;
      }
    }
    waiting_.push_back(std::move(body));
  }
  bool IsEmpty() const { return waiting_.empty(); }
  /// A question that nobody will read the answer to.
  void DropRequests() {
    std::erase_if(waiting_, [](const std::string& body) { return body.starts_with(kRequest); });
  }
  /// For a dialog that is gone: the Vega still gets what the pilot changed, at its own pace.
  void SendTheRestAndWait() {
    DropRequests();
    for (; !waiting_.empty(); waiting_.pop_front()) {
      Send(waiting_.front());
      context_.Core.Clock.Sleep(kAnswerMs);
    }
  }

  static constexpr std::string_view kRequest = "PDVSC,R,";
  static constexpr std::string_view kSet = "PDVSC,S,";

 protected:
  void OnTimer() override {
    if (!waiting_.empty()) {
      Send(waiting_.front());
      waiting_.pop_front();
    }
    on_tick_();
  }

 private:
  void Send(std::string_view body) const { context_.Instruments.Devices.SendToVario(body); }

  const DialogContext& context_;
  std::function<void()> on_tick_;
  std::deque<std::string> waiting_;
};

class VarioDialog {
 public:
  VarioDialog(const DialogContext& context, VegaDemoState& demo)
      : context_(context), demo_(demo), key_(context.Core.Key) {}

  bool Run() {
    form_ = LoadDialog(context_.Ui.Toolkit, "dlgVario", MakeCallbacks());
    if (!form_) return false;
    outbox_.emplace(*form_, context_, [this] { ShowReports(); });
    form_->Button("cmdClose").SetOnClickNotify([this] { OnCloseClicked(); });
    for (const VegaParameter& parameter : ListVegaParameters()) AddRow(parameter);

    RequestAll();
    pager_.Start(*form_, ListPages(), Pager::Keys::Digits, 0, [this](int) { SyncAll(); });
    // Close has synchronised already; Escape, or the end of the program, has not.
    form_->ShowModal();
    if (!closing_) SyncAll();
    outbox_->SendTheRestAndWait();
    return changed_;
  }

 private:
  CallbackTable MakeCallbacks() {
    CallbackTable callbacks = {
        pager_.PreviousCallback(),
        pager_.NextCallback(),
        {"OnDemoClicked", [this] { OnDemoClicked(); }},
        {"OnSaveClicked", [this] { OnSaveClicked(); }},
    };
    for (const AudioScheme& scheme : AudioSchemes()) {
      callbacks.emplace_back(scheme.Callback, [this, &scheme] { SetAudioScheme(scheme); });
    }
    return callbacks;
  }

  void AddRow(const VegaParameter& parameter) {
    const std::string property = "prp" + parameter.Name;
    if (!parameter.Choices.empty()) FillEnum(form_->Property(property), parameter.Choices, 0);
    ParameterRow& row = rows_.emplace_back(ParameterRow{parameter.Name});
    if (DataField* field = form_->FindField(property)) {
      row.Value.emplace(*field);
      row.Property = form_->Find<WndProperty>(property);
      // Until the Vega says, nothing is known; a 0 would look like its answer.
      row.Property->SetBlank(true);
    }
  }

  /// Waits, with the dialog open, until the last change has gone to the Vega.
  void OnCloseClicked() {
    SyncAll();
    outbox_->DropRequests();
    closing_ = true;
    CloseWhenSent();
  }

  void CloseWhenSent() {
    if (closing_ && outbox_->IsEmpty()) form_->SetModalResult(kModalOk);
  }

  void OnDemoClicked() {
    SyncAll();
    ShowVegaDemoDialog(context_, demo_);
  }

  void OnSaveClicked() {
    SyncAll();
    outbox_->Queue("PDVSC,S,StoreToEeprom,2");
  }

  void SetAudioScheme(const AudioScheme& scheme) {
    if (!context_.Ui.Questions.Confirm("Set new audio scheme?  Old values will be lost.", "Vega Audio")) return;
    auto value = scheme.Values.begin();
    for (const VegaParameter& tone : ListVegaToneParameters()) {
      SendValue(*std::ranges::find(rows_, tone.Name, &ParameterRow::Name), *value++);
    }
    context_.Ui.Questions.Tell("Audio scheme updated.", "Vega Audio");
  }

  void RequestAll() {
    for (ParameterRow& row : rows_) {
      SetReport(row, Report::Awaited);
      outbox_->Queue(std::string(VegaOutbox::kRequest) + row.Name);
    }
  }

  /// Fills the rows as the Vega's answers come in.
  void ShowReports() {
    for (ParameterRow& row : rows_) TakeReport(row);
    CloseWhenSent();
  }

  void SyncAll() {
    for (ParameterRow& row : rows_) SyncVegaParameter(row);
  }

  /// Sends what the pilot changed, or else shows what the Vega reported. A parameter that it never reported is left.
  void SyncVegaParameter(ParameterRow& row) {
    if (TakeReport(row) == Report::Awaited || !row.Value) return;
    if (row.IsEdited() || row.Unconfirmed) SendValue(row, row.Value->Field().GetAsInteger());
  }

  Report TakeReport(ParameterRow& row) {
    const Report report{key_.ReadRegistryDword(row.ReportKey()).value_or(0)};
    if (report != Report::Fresh) return report;
    // Before the value is read, so that a report which arrives in between is not missed.
    SetReport(row, Report::Seen);
    row.Unconfirmed = false;
    if (!row.IsEdited()) ShowStoredValue(row);
    return report;
  }

  void ShowStoredValue(ParameterRow& row) const {
    const auto value = key_.ReadRegistryDword(row.ValueKey());
    if (value) row.Show(row.Name == kTemperatureProbe && value == kAutoProbeCode ? kAutoProbeIndex : *value);
  }

  void SendValue(ParameterRow& row, int value) {
    row.Show(value);
    row.Unconfirmed = changed_ = true;
    const int code = row.Name == kTemperatureProbe && value == kAutoProbeIndex ? kAutoProbeCode : value;
    outbox_->Queue(fmt::format("PDVSC,S,{},{}", row.Name, code));
  }

  void SetReport(const ParameterRow& row, Report report) {
    key_.WriteRegistryDword(row.ReportKey(), static_cast<int>(report));
  }

  const DialogContext& context_;
  VegaDemoState& demo_;
  SettingsKey& key_;
  Pager pager_;
  std::unique_ptr<WndForm> form_;
  std::optional<VegaOutbox> outbox_;
  std::vector<ParameterRow> rows_;
  bool changed_ = false;
  bool closing_ = false;
};

}  // namespace

bool ShowVarioDialog(const DialogContext& context, VegaDemoState& demo) {
  if (!context.Core.State.IsSimulator && !context.Instruments.Devices.FindVegaPort()) {
    context.Ui.Questions.Tell("No communication with Vega.", "Vega error");
    return false;
  }
  return VarioDialog(context, demo).Run();
}

}  // namespace orvane
