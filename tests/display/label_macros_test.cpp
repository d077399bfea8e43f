/*
 * Expands the macros in button labels against a made-up flight state and compares the text, with a
 * "!" in front for a label that is unavailable. The test core supplies the settings, program state
 * and translation. Tests change these in place between expansions, so a later check in a test sees
 * what an earlier step set.
 */
#include "display/label_macros.h"

#include <gtest/gtest.h>

#include "support/test_core.h"
#include "ui/input/default_bindings.h"

namespace orvane {
namespace {

struct LabelMacros : testing::Test {
  /// An unavailable label is marked with a "!" in front.
  std::string Expand(std::string_view text, const LabelState& state = {}) const {
    const ExpandedLabel label = ExpandLabelMacros(text, {state, core.Settings, core.State, core.Translation});
    return (label.Unavailable ? "!" : "") + label.Text;
  }

  // Bits 0 to 3 mark four valid points, so point 0 is the start and point 3 the finish.
  static LabelState AtPoint(int point) { return {.ActiveTaskPoint = point, .ValidTaskPoints = 0b1111}; }

  TestCore core;
};

TEST_F(LabelMacros, NameTheNeighboursOfTheActivePoint) {
  struct Case {
    int Point;
    bool Aborted;
    const char *Previous, *Next;
  };
  for (const Case c :
       {Case{0, false, "!Waypoint\nPrevious", "Waypoint\nNext"}, Case{1, false, "Waypoint\nStart", "Waypoint\nNext"},
        Case{2, false, "Waypoint\nPrevious", "Waypoint\nFinish"},
        Case{3, false, "Waypoint\nPrevious", "!Waypoint\nFinish"},
        Case{0, true, "!Landpoint\nClosest", "Landpoint\nNext"}, Case{1, true, "Landpoint\nClosest", "Landpoint\nNext"},
        Case{3, true, "Landpoint\nPrevious", "!Landpoint\nFurthest"}}) {
    LabelState state = AtPoint(c.Point);
    state.TaskAborted = c.Aborted;
    EXPECT_EQ(Expand("$(WaypointPrevious)", state), c.Previous) << c.Point;
    EXPECT_EQ(Expand("$(WaypointNext)", state), c.Next) << c.Point;
  }
  EXPECT_EQ(Expand("$(WaypointPrevious)", {.ActiveTaskPoint = 0, .AlternateStarts = true}), "StartPoint\nCycle");
}

TEST_F(LabelMacros, SayWhatArmingWouldDo) {
  const std::pair<AdvanceMode, const char*> cases[] = {
      {AdvanceMode::Manual, "!(manual) !(manual) !(manual) !(manual) "},
      {AdvanceMode::Auto, "!(auto) !(auto) !(auto) !(auto) "},
      {AdvanceMode::Arm, "START TURN TURN !(finish) "},
      {AdvanceMode::ArmStart, "START RESTART !(auto) !(auto) "},
  };
  for (const auto& [mode, expected] : cases) {
    core.Settings.AutoAdvance = mode;
    std::string labels;
    // The blank after the macro stays in the label, so the four labels join into one line that can
    // be compared at once.
    for (int point = 0; point < 4; ++point) labels += Expand("$(AdvanceArmed) ", AtPoint(point));
    EXPECT_EQ(labels, expected);
  }
  // The mode is still ArmStart from the last turn of the loop, in which point 0 gives START while
  // nothing is armed.
  EXPECT_EQ(Expand("$(AdvanceArmed)", {.ActiveTaskPoint = 0, .AdvanceArmed = true}), "Cancel");
}

TEST_F(LabelMacros, AnyFailedCheckMakesTheLabelUnavailable) {
  // The checks leave no text behind and only decide whether the label is available. With the
  // default state, which has no valid task points, the label is marked.
  constexpr std::string_view kFinal = "$(CheckTaskResumed)$(CheckTask)Final\n$(FinalForceToggleActionName)";
  EXPECT_EQ(Expand(kFinal), "!Final\nForce");
  EXPECT_EQ(Expand(kFinal, AtPoint(1)), "Final\nForce");
  EXPECT_EQ(Expand("Replay$(CheckReplay)", {.Moving = true}), "!Replay");
  core.State.IsReplayRunning = true;
  EXPECT_EQ(Expand("Replay$(CheckReplay)", {.Moving = true}), "Replay");
  EXPECT_EQ(Expand("$(CheckSettingsLockout)", {.Flying = true}), "!");
}

TEST_F(LabelMacros, TogglesNameTheNextStateAndIndicatorsThePresentOne) {
  core.Settings.SnailTrail = TrailLength::Long;
  core.Settings.DrawTopology = true;
  // The trail is Long, so the toggle offers Short. The indicator for Off comes out empty, and an
  // unknown macro stays as it was written.
  EXPECT_EQ(Expand("$(SnailTrailToggleName)|$(SnailTrailLongShortIndicator)|$(SnailTrailOffShortIndicator)|$(Other)"),
            "Short|(*)||$(Other)");
  EXPECT_EQ(Expand("$(TerrainTopologyToggleName)|$(TopologyToggleActionName)|$(MapLabelsToggleActionName)"),
            "Terrain\nOn|Off|Off");
}

TEST_F(LabelMacros, TheBuiltInMenusUseNoUnknownOne) {
  const InputBindings bindings = DefaultBindings();
  for (const InputMode& mode : bindings.Modes()) {
    // Since an unknown macro stays in the text, a dollar sign that is left over betrays one.
    for (const ModeLabel& label : mode.Labels) EXPECT_EQ(Expand(label.Text).find('$'), std::string::npos) << label.Text;
  }
}

}  // namespace
}  // namespace orvane
