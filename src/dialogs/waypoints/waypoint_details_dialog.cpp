/*
 * Shows one waypoint on pages for its data, its details text, commands and two pictures. Run fills
 * the form, shows it, and only after it has closed carries out the command whose button ended it.
 * The position, wind and altitude are read once on opening, so the distances and altitude
 * differences do not follow the flight while the form is open.
 */
#include "dialogs/waypoints/waypoint_details_dialog.h"

#include <fmt/core.h>

#include "core/core.h"
#include "dialogs/common/wrapped_rows.h"
#include "dialogs/dialog_context.h"
#include "display/image_file.h"
#include "glide/advisory/sun.h"
#include "glide/glide.h"
#include "ui/dialog.h"
#include "ui/ui.h"
#include "util/text.h"

namespace orvane {
namespace {

// Counts lines of the text before wrapping, so the list can have more rows than this.
constexpr std::size_t kMaxDetailsLines = 100;
// This and the next constant are places in the list of pages that StartPages builds, and must
// follow any change to its order.
constexpr int kDetailsPage = 1;
constexpr int kFirstPicturePage = 3;

// The functions have no captures and get all they work on as arguments, so the table can be
// constant.
struct Command {
  std::string_view Button;
  void (*Run)(Task&, Settings&, int waypoint);
};

constexpr Command kCommands[] = {
    {"cmdGoto", [](Task& task, Settings&, int waypoint) { task.GoToWaypoint(waypoint); }},
    {"cmdReplace", [](Task& task, Settings&, int waypoint) { task.ReplaceActiveTaskWaypoint(waypoint); }},
    {"cmdInserInTask", [](Task& task, Settings&, int waypoint) { task.InsertTaskWaypoint(waypoint); }},
    {"cmdAppendInTask", [](Task& task, Settings&, int waypoint) { task.InsertTaskWaypoint(waypoint, true); }},
    {"cmdRemoveFromTask", [](Task& task, Settings&, int waypoint) { task.RemoveTaskWaypoint(waypoint); }},
    {"cmdNewHome",
     [](Task& task, Settings& settings, int waypoint) {
       // Saved before the task is recalculated, so that the calculation can already see the new
       // home.
       settings.HomeWaypoint.Save(waypoint);
       task.RecalculateTask();
     }},
    {"cmdTeamCode", [](Task&, Settings& settings, int waypoint) { settings.TeamcodeRefWaypoint.Save(waypoint); }},
};

/// A command's button ends the dialog with this plus its place in the table.
constexpr int kFirstCommandResult = 100;

class WaypointDetailsDialog {
 public:
  // The record is copied, so what is shown does not depend on the waypoint list staying unchanged.
  WaypointDetailsDialog(const DialogContext& context, int index)
      : context_(context), core_(context.Core), index_(index), waypoint_(context.Glide.Waypoints[index]) {}

  void Run() {
    form_ =
        LoadDialog(context_.Ui.Toolkit, "dlgWayPointDetails",
                   {
                       pager_.PreviousCallback(),
                       pager_.NextCallback(),
                       {"OnDetailsListInfo", [this] { return static_cast<int>(lines_.size()); }},
                       {"OnPaintDetailsListItem", [this](const ListRow& row) { row.DrawText(2, lines_[row.Item]); }},
                   });
    if (!form_) return;

    form_->SetCaption(form_->GetCaption() + ": " + waypoint_.Name);
    ShowPlace();
    ShowWayThere();
    StartPages();
    form_->CloseOn("cmdClose");
    // The results follow the table: "cmdGoto" gives 100, "cmdTeamCode" 106.
    for (int result = kFirstCommandResult; const Command& command : kCommands) form_->CloseOn(command.Button, result++);

    const int command = form_->ShowModal() - kFirstCommandResult;
    // Any result below 100 has become negative here and runs nothing.
    if (command >= 0) kCommands[command].Run(context_.Glide.Task, core_.Settings, index_);
  }

 private:
  void ShowPlace() {
    Show("prpWpComment", waypoint_.Comment);
    Show("prpLatitude", core_.Units.FormatLatitude(waypoint_.Position.Latitude));
    Show("prpLongitude", core_.Units.FormatLongitude(waypoint_.Position.Longitude));
    Show("prpAltitude", core_.Units.FormatAltitude(waypoint_.Altitude));
    // The sunset is in hours and is formatted from seconds: 18.5 becomes 66600, half past six in
    // the evening.
    const double sunset = ComputeSunTimes(waypoint_.Position, core_.Flight.CopySensor(), core_.Settings.UTCOffset);
    Show("prpSunset", FormatTimeHHMM(TruncateToInt(sunset * 3600)));
  }

  void ShowWayThere() {
    // A single copy, so that position, wind and altitude belong to the same moment.
    const FlightRecords flight = core_.Flight.Copy();
    const DistanceBearing way = ComputeDistanceBearing(flight.Sensor.FixPosition, waypoint_.Position);
    Show("prpDistance", core_.Units.FormatDistance(way.Distance));
    Show("prpBearing", fmt::format("{}°", RoundToInt(way.Bearing)));
    Show("prpMc0", AltitudeDifference(0, way, flight.Derived));
    Show("prpMc2", AltitudeDifference(core_.Conditions.MacCready, way, flight.Derived));
  }

  // How far the aircraft is above the altitude it needs to arrive with the safety height in hand;
  // negative when it is too low. If the glide takes 600 m, the safety height is 300 m and the
  // waypoint lies at 200 m, 1100 m are needed, and from 1500 m the result is 400 m.
  std::string AltitudeDifference(double mac_cready, DistanceBearing way, const DerivedData& derived) const {
    const GlideLeg leg{way.Distance, way.Bearing, derived.WindSpeed, derived.WindBearing};
    const double needed = context_.Glide.Polar.Get()->SolveFinalGlide(mac_cready, leg).Altitude +
                          core_.Settings.SafetyAltitudeArrival + waypoint_.Altitude;
    const double difference = core_.Units.AltitudeToUser(derived.NavAltitude - needed);
    return fmt::format("{} {}", RoundToInt(difference), core_.Units.GetAltitudeUnitName());
  }

  void Show(std::string_view property, std::string_view text) { form_->Property(property).SetText(text); }

  void StartPages() {
    std::vector<std::string_view> lines = SplitLines(context_.Glide.Waypoints.Details(index_), kMaxDetailsLines);
    // Drops one line at most: an empty one at the end, or the one beyond the limit.
    if (!lines.empty() && (lines.back().empty() || lines.size() > kMaxDetailsLines)) lines.pop_back();
    // Must come before the list of pages, which asks whether there are any rows. The rows are
    // strings of their own, unlike the views they are made from.
    lines_ = WrapIntoRows(lines, form_->Control("frmDetailsEntry"));

    WndOwnerDrawFrame& picture_frame = form_->OwnerDrawFrame("frmImage");
    picture_frame.SetCaption(core_.Translation.TranslateText("Blank!"));
    picture_frame.SetOnPaintNotify([this](WndOwnerDrawFrame&, Canvas& canvas) {
      // Both picture pages use the same frame, so the current page decides what is drawn: page 3
      // shows the first picture, page 4 the second.
      pictures_[pager_.Current() == kFirstPicturePage ? 0 : 1].Draw(canvas, {0, 0});
    });

    // Building this list also loads the pictures, and a page's content flag tells whether its
    // picture could be loaded.
    const std::vector<Pager::Page> pages = {
        {.Frame = "frmInfos"},
        {.Frame = "frmDetails", .HasContent = !lines_.empty()},
        {.Frame = "frmCommands"},
        {.Frame = "frmImage", .HasContent = LoadPicture(pictures_[0], "modis")},
        {.Frame = "frmImage", .HasContent = LoadPicture(pictures_[1], "google")},
    };
    const int border = context_.Ui.Layout.LandscapeLayout ? kBorderLeft : kBorderBottom;
    for (const Pager::Page& page : pages) form_->Control(page.Frame).SetBorderKind(border);
    pager_.Start(*form_, pages, Pager::Keys::DigitsAndArrows, 0, [this](int page) {
      // The rows are wrapped to the width of the list's entry, and the list is reset each time its
      // page is opened.
      if (page == kDetailsPage) form_->List("frmDetails").ResetList();
    });
  }

  /// Pictures lie beside the waypoint file, and are numbered from 1. Waypoints from the map have none: the folder
  /// of no file would be the one that the program was started in.
  bool LoadPicture(ImageFile& picture, std::string_view source) const {
    const std::string file = core_.Settings.WPFile.Path();
    // The waypoint with index 11 has its first picture in "modis-012.jpg".
    return !file.empty() && picture.Load(fmt::format("{}{}-{:03}.jpg", GetDirectoryPart(file), source, index_ + 1));
  }

  const DialogContext& context_;
  Core& core_;
  const int index_;
  const WaypointRecord waypoint_;
  /// The lines of the details text, each in as many rows as it needs.
  std::vector<std::string> lines_;
  ImageFile pictures_[2] = {ImageFile(), ImageFile()};
  Pager pager_;
  // Declared last and so destroyed first, while the rows, pictures and pager that its callbacks
  // use still exist.
  std::unique_ptr<WndForm> form_;
};

}  // namespace

void ShowWaypointDetailsDialog(const DialogContext& context) {
  const std::optional<int> selected = context.Glide.Task.SelectedWaypoint.Get();
  // The selection may be empty, so the check must come before the index is taken out; without a
  // valid waypoint nothing opens.
  if (context.Glide.Waypoints.IsValidWaypoint(selected)) WaypointDetailsDialog(context, *selected).Run();
}

}  // namespace orvane
