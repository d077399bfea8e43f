/*
 * Runs the configuration dialog from loading to saving. The page tables become open rows on the
 * form's controls; while the form is up, callbacks handle what does not wait for closing, such as
 * the user level, the UTC offset and the logger texts. After that StoreRows() writes the rows and
 * gathers their effects, Apply() passes these on as flags or direct calls, and the profile is
 * saved if anything changed. config_changed_ collects changes from both stages.
 */
#include "dialogs/config/configuration_dialog.h"

#include "core/core.h"
#include "dialogs/airspace/airspace_dialog.h"
#include "dialogs/common/help_dialog.h"
#include "dialogs/common/text_entry_dialog.h"
#include "dialogs/config/config_pages.h"
#include "dialogs/config/help_texts.h"
#include "dialogs/config/waypoint_page.h"
#include "dialogs/dialogs.h"
#include "dialogs/vega/vario_dialog.h"
#include "display/infoboxes/info_box_types.h"
#include "glide/flight/flight_times.h"
#include "glide/glide.h"
#include "glide/polar/gliders.h"
#include "instruments/drivers/driver_table.h"
#include "instruments/instruments.h"
#include "ui/dialog.h"
#include "ui/ui.h"
#include "util/format.h"
#include "util/geometry.h"
#include "util/text.h"

namespace orvane {
namespace {

constexpr int kLandscapeInfoBoxes = 9;
constexpr int kPortraitInfoBoxes = 8;
constexpr int kLongestLoggerText = 100;
constexpr double kSecondsPerHour = 3600;

constexpr std::string_view kSetupButtons[] = {"cmdSetupDeviceA", "cmdSetupDeviceB"};
/// In the order of InfoBoxMode.
constexpr std::string_view kModeWords[] = {"circling", "cruise", "final glide", "auxiliary"};

// Text points to a member and not into an object, so the table can be constant although the
// settings are known at run time.
struct LoggerButton {
  std::string_view Name;
  std::string_view Label;
  TextSetting Settings::*Text;
};

constexpr LoggerButton kLoggerButtons[] = {
    {"cmdPilotName", "Pilot name", &Settings::PilotName},
    {"cmdAircraftType", "Aircraft type", &Settings::AircraftType},
    {"cmdAircraftRego", "Competition ID", &Settings::AircraftRego},
};

// Effects that are passed on as a flag. The remaining ones are dealt with in Apply() and Run(), so
// a new reload effect raises no flag until it has an entry here.
constexpr std::pair<Effect, bool SettingsChangedFlags::*> kFlags[] = {
    {kChangesPorts, &SettingsChangedFlags::Ports},
    {kReloadsMap, &SettingsChangedFlags::MapFile},
    {kReloadsAirspace, &SettingsChangedFlags::AirspaceFiles},
    {kReloadsAirfields, &SettingsChangedFlags::AirfieldFile},
    {kReloadsWaypoints, &SettingsChangedFlags::WaypointFiles},
    {kReloadsTerrain, &SettingsChangedFlags::TerrainFile},
    {kReloadsTopology, &SettingsChangedFlags::TopologyFile},
    {kReloadsPolar, &SettingsChangedFlags::Polar},
};

// The order of the members matters: settings_ and context_ have to be ready for pages_, and rows_,
// made from pages_ and the controls of form_, comes after both and is destroyed before them.
class ConfigurationDialog {
 public:
  explicit ConfigurationDialog(Dialogs& dialogs)
      : dialogs_(dialogs),
        context_(dialogs.Context),
        settings_(context_.Core.Settings),
        memory_(dialogs.Configuration),
        pages_(ConfigPages(settings_, context_.Ui.Layout.LandscapeLayout ? kLandscapeInfoBoxes : kPortraitInfoBoxes)),
        waypoints_(dialogs) {}

  void Run() {
    context_.Ui.Progress.StartHourglassCursor();
    form_ = LoadDialog(context_.Ui.Toolkit, "dlgConfiguration", Callbacks());
    if (form_) LoadConfigurationControls();
    // Before the test of form_, or a layout that fails to load would leave the hourglass on.
    context_.Ui.Progress.StopHourglassCursor();
    if (!form_) return;

    form_->ShowModal();
    // Before the rows are stored: they may name other files, which the present waypoints must not overwrite.
    waypoints_.OfferToSave();
    const unsigned effects = StoreRows();
    Apply(effects);
    // A logger text or a waypoint saved while the form was open also brings up the message, but
    // does not by itself ask for a restart.
    if (config_changed_ || waypoints_.HasSaved()) SaveAndReport(effects & kAtRestart);
  }

 private:
  CallbackTable Callbacks() {
    return {
        {"OnAirspaceColoursClicked", [this] { ShowAirspace(AirspaceDialogMode::Colours); }},
        {"OnAirspaceModeClicked", [this] { ShowAirspace(AirspaceDialogMode::Switches); }},
        {"OnUTCData", WhenChanged([this](DataField& field) { OnUTCData(field); })},
        pager_.NextCallback(),
        pager_.PreviousCallback(),
        {"OnSetupDeviceAClicked", [this] { OnSetupDeviceClicked(0); }},
        {"OnSetupDeviceBClicked", [this] { OnSetupDeviceClicked(1); }},
        {"OnInfoBoxHelp", [this](WndProperty& property) { OnInfoBoxHelp(property); }},
        {"OnWaypointNewClicked", [this] { waypoints_.OnWaypointNewClicked(); }},
        {"OnWaypointDeleteClicked", [this] { waypoints_.OnWaypointDeleteClicked(); }},
        {"OnWaypointEditClicked", [this] { waypoints_.OnWaypointEditClicked(); }},
        {"OnWaypointSaveClicked", [this] { waypoints_.SaveWaypointEdits(); }},
        {"OnPolarFileData", WhenChanged([this](DataField& field) { OnPolarFileData(field); })},
        {"OnPolarTypeData", WhenChanged([this](DataField& field) { OnPolarTypeData(field); })},
        {"OnDeviceAData", WhenChanged([this](DataField& field) { UpdateDeviceSetupButton(0, field.GetAsString()); })},
        {"OnDeviceBData", WhenChanged([this](DataField& field) { UpdateDeviceSetupButton(1, field.GetAsString()); })},
        {"OnUserLevel", WhenChanged([this](DataField& field) { OnUserLevel(field); })},
    };
  }

  void LoadConfigurationControls() {
    form_->CloseOn("cmdClose");
    form_->ShowMarkedControls(settings_.UserLevel > 0);
    // The comparison gives the index, 0 or 1, so any level above 0 shows as "Expert".
    FillEnum(PropertyWithHelp("prpUserLevel"), {"Basic", "Expert"}, settings_.UserLevel > 0);

    std::vector<Pager::Page> pages;
    for (const ConfigPage& page : pages_) {
      pages.push_back({std::string(page.Frame), std::string(page.Title)});
      // The rows of all pages are opened now, not as the pilot turns to them, so StoreRows() also
      // goes over pages that were never looked at.
      for (const SettingRow& row : page.Rows) rows_.emplace_back(row, PropertyWithHelp(row.Name), context_.Core.Units);
    }
    form_->Control("prpAutoBlank").SetVisible(false);
    RefreshLocalTimeText();
    for (const int port : {0, 1}) UpdateDeviceSetupButton(port, context_.Instruments.Devices.DriverName(port));

    // The click callback may keep a reference to `button`, since the table has static storage.
    for (const LoggerButton& button : kLoggerButtons)
      form_->Button(button.Name).SetOnClickNotify([this, &button] { EditLoggerText(settings_.*button.Text); });
    UpdateLoggerInfoButtons();

    pager_.Start(*form_, std::move(pages), Pager::Keys::Digits, memory_.ConfigPageIndex,
                 [this](int page) { memory_.ConfigPageIndex = page; });
  }

  WndProperty& PropertyWithHelp(std::string_view name) {
    WndProperty& property = form_->Property(name);
    // A control without a help text gets no callback. The text is kept as a view, so it has to
    // outlast the form.
    if (const std::string_view help = SettingHelp(name); !help.empty())
      property.SetOnHelpCallback([this, &property, help] { ShowHelpDialog(context_, property.GetCaption(), help); });
    return property;
  }

  /// Returns what the changes set off.
  unsigned StoreRows() {
    unsigned effects = kNoEffect;
    for (const OpenRow& row : rows_) {
      if (!row.Store()) continue;
      effects |= row.Effects();
      config_changed_ = true;
    }
    // OnUTCData() has already changed the setting in memory, so this save does not rely on the row
    // finding a difference.
    if (utc_changed_) {
      settings_.UTCOffset.Save();
      config_changed_ = true;
    }
    return effects;
  }

  void Apply(unsigned effects) {
    // Raises flags but never lowers them, so one still up from earlier stays up.
    for (const auto& [effect, flag] : kFlags) {
      if (effects & effect) context_.Core.SettingsChanged.*flag = true;
    }
    if (effects & kRecalculatesPolar) context_.Glide.Polar.SetBallast();
    if (effects & kRecalculatesTask) context_.Glide.Task.RecalculateTask();
    if (effects & kSetsPositionFormat) {
      // Reads the stored format back into the setting before the units are chosen from it. The
      // other units wait for the restart.
      settings_.LatLonUnits.Load();
      settings_.ChooseUnits();
    }
  }

  void SaveAndReport(bool require_restart) {
    context_.Core.Profiles.StoreRegistry();
    context_.Ui.Questions.Tell(require_restart ? "Changes to configuration saved.  Restart Orvane to apply changes."
                                               : "Changes to configuration saved.",
                               "");
  }

  // The level is not one of the rows, so it is saved here and not by StoreRows().
  void OnUserLevel(const DataField& field) {
    settings_.UserLevel.Save(field.GetAsInteger());
    config_changed_ = true;
    form_->ShowMarkedControls(settings_.UserLevel > 0);
  }

  void ShowAirspace(AirspaceDialogMode mode) { ShowAirspaceDialog(context_, mode, dialogs_.AirspaceFilters); }

  void UpdateDeviceSetupButton(int port, std::string_view driver) {
    form_->Control(kSetupButtons[port]).SetVisible(driver == kVegaDriverName);
  }

  void OnSetupDeviceClicked(int port) {
    // The button follows the driver picked in the field, but this test asks for the driver the
    // port has now; where the two differ, a click does nothing.
    if (context_.Instruments.Devices.DriverName(port) != kVegaDriverName) return;
    if (ShowVarioDialog(context_, dialogs_.VegaDemo)) config_changed_ = true;
    form_->FocusNext();
  }

  void OnPolarFileData(const DataField& file) {
    if (!file.GetAsString().empty()) form_->Field("prpPolarType").Set(kPolarFromFile);
  }

  // Keeps type and file in agreement. Leaving the file type notes the path and clears the file,
  // and coming back without a file chosen brings the noted one back: "a.plr", then a built-in
  // polar, then the file type again ends at "a.plr".
  void OnPolarTypeData(const DataField& type) {
    auto* files = form_->FindField<DataFieldFileReader>("prpPolarFile");
    if (!files) return;
    const bool wants_file = type.GetAsInteger() == kPolarFromFile;
    const bool has_file = !files->GetPathFile().empty();
    if (wants_file && !has_file) ChooseFile(*files, memory_.RememberedPolarFile);
    if (!wants_file && has_file) {
      memory_.RememberedPolarFile = files->GetPathFile();
      files->Set(0);
    }
  }

  void OnUTCData(const DataField& hours) {
    // Turns hours into whole seconds, so 5.5 becomes 19800. This comes first, because
    // RefreshLocalTimeText() reads the setting and not the field.
    settings_.UTCOffset = RoundToInt(hours.GetAsFloat() * kSecondsPerHour);
    utc_changed_ = true;
    RefreshLocalTimeText();
  }

  void RefreshLocalTimeText() {
    const int time = LocalTimeOfLastFix(context_.Core.Flight.CopySensor(), settings_.UTCOffset);
    form_->Property("prpLocalTime").SetText(FormatTimeHHMM(time));
  }

  void OnInfoBoxHelp(WndProperty& property) {
    const std::vector<SettingRow>& rows = pages_[pager_.Current()].Rows;
    // The first row tells the mode for the whole page, as ConfigPages() gives an InfoBox page rows
    // of a single mode. A page without rows, or one that begins with another kind, shows no help
    // here.
    const InfoBoxRow* box = rows.empty() ? nullptr : std::get_if<InfoBoxRow>(&rows.front().Kind);
    if (!box) return;
    const std::string mode = Translate(kModeWords[static_cast<int>(box->Mode)]);
    ShowHelpDialog(context_, Printf("InfoBox %s in %s mode", property.GetCaption(), mode),
                   InfoBoxHelp(property.Field().GetAsInteger()));
  }

  void EditLoggerText(const TextSetting& setting) {
    // The blanks that the cursor left at the end go, so a text of nothing but blanks becomes empty
    // and its button shows "(blank)". The edit counts as a change even when the text stays the
    // same.
    setting.Save(TrimRight(ShowTextEntryDialog(context_, setting.Get(), kLongestLoggerText)));
    config_changed_ = true;
    UpdateLoggerInfoButtons();
  }

  void UpdateLoggerInfoButtons() {
    for (const LoggerButton& button : kLoggerButtons) {
      const std::string text = (settings_.*button.Text).Get();
      const std::string shown = text.empty() ? Translate("(blank)") : text;
      form_->Button(button.Name).SetCaption(Translate(button.Label) + ": " + shown);
    }
  }

  std::string Translate(std::string_view text) const { return context_.Core.Translation.TranslateText(text); }

  Dialogs& dialogs_;
  const DialogContext& context_;
  Settings& settings_;
  ConfigurationMemory& memory_;
  const std::vector<ConfigPage> pages_;
  WaypointPage waypoints_;
  Pager pager_;
  std::unique_ptr<WndForm> form_;
  std::vector<OpenRow> rows_;
  bool config_changed_ = false;
  bool utc_changed_ = false;
};

}  // namespace

// The temporary lives until Run() has returned, so the callbacks that hold `this` have their
// object for as long as the form is shown.
void ShowConfigurationDialog(Dialogs& dialogs) { ConfigurationDialog(dialogs).Run(); }

}  // namespace orvane
