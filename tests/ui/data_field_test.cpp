/*
 * Drives the value objects behind a dialog's fields without a dialog: numbers, flags, enumerations
 * and file choices. The fixture supplies a manual clock, by which the number fields tell quick
 * steps from slow ones, and a callback that counts the changes a field reports.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "core/data_folder.h"
#include "support/manual_clock.h"
#include "support/temp_folder.h"
#include "ui/fields/choice_fields.h"
#include "ui/fields/number_fields.h"

namespace orvane {
namespace {

struct DataFields : testing::Test {
  ManualClock clock;
  int changes = 0;
  DataAccessCallback count_changes = [this](DataField&, DataAccessMode mode) {
    // Adds one for a change and nothing for any other mode.
    changes += mode == DataAccessMode::Change;
  };
};

TEST_F(DataFields, ANumberStaysWithinItsLimitsAndReportsOnlyRealChanges) {
  DataFieldInteger field(clock, {"%d", "%d", 0, 10, 1.9}, count_changes);
  field.Set(9);
  field.Inc();
  field.Inc();
  EXPECT_EQ(field.GetAsInteger(), 10);
  // Neither Set nor the step that is stopped at the limit is reported, only the step from 9 to 10.
  EXPECT_EQ(changes, 1);

  // Typed fractions are cut off, 7.9 to 7, while SetAsFloat below rounds 2.5 to 3. A number too
  // large for an int ends at the upper limit, and text without a number gives 0.
  const std::pair<const char*, int> typed[] = {{"7.9", 7}, {"99999999999", 10}, {"junk", 0}, {" +3", 3}, {"-4", 0}};
  for (const auto& [text, value] : typed) {
    field.SetAsString(text);
    EXPECT_EQ(field.GetAsInteger(), value) << text;
  }
  field.SetAsFloat(2.5);
  EXPECT_EQ(field.GetAsInteger(), 3);
  field.SetAsFloat(NAN);
  EXPECT_EQ(field.GetAsInteger(), 0);
}

TEST_F(DataFields, QuickStepsGrowTenfoldUntilAPauseOrATurn) {
  DataFieldInteger field(clock, {});
  const auto step_after = [&](int milliseconds, bool up = true) {
    clock.Advance(milliseconds);
    const int before = field.GetAsInteger();
    up ? field.Inc() : field.Dec();
    return field.GetAsInteger() - before;
  };
  // Six steps of 1 in quick succession make the seventh a step of 10.
  for (const int expected : {1, 1, 1, 1, 1, 1, 10, 10}) EXPECT_EQ(step_after(199), expected);
  EXPECT_EQ(step_after(549), 10);
  // A pause of 550 ms starts the count afresh, where 549 ms did not. This step is the first of the
  // new six, so five more of 1 follow before the next 10.
  EXPECT_EQ(step_after(550), 1);
  for (const int expected : {1, 1, 1, 1, 1, 10}) EXPECT_EQ(step_after(10), expected);
  EXPECT_EQ(step_after(10, false), -1);
}

TEST_F(DataFields, SteppingBackToZeroShowsNoMinusSign) {
  DataFieldDouble field(clock, {"%.1f", "%.1f", -5, 5, 0.1});
  field.Set(0.3);
  // In binary floating point 0.3 less three times 0.1 is about -2.8e-17, which printf alone would
  // show as "-0.0".
  for (int i = 0; i < 3; ++i) field.Dec();
  EXPECT_EQ(field.GetAsString(), "0.0");
}

TEST_F(DataFields, ABadFormatShowsThePlainValue) {
  // A format is used when it has one number and, after it, at most one %s for the units. Anything
  // else, such as %n, a * or a second %s, would make printf reach for arguments that are not
  // there, so the value is shown plainly instead.
  const std::pair<const char*, const char*> cases[] = {
      {"%.1f %s", "12.5 kt"}, {"%.0f%%", "12%"},  {"%d°", "12°"}, {"%s", "12.5"},          {"%s %f", "12.5"},
      {"%f%n", "12.5"},       {"%f%s%s", "12.5"}, {"", "12.5"},   {"%999999999d", "12.5"}, {"%*f", "12.5"},
  };
  for (const auto& [format, shown] : cases) {
    DataFieldDouble field(clock, {format, format});
    field.SetUnits("kt");
    field.Set(12.5);
    EXPECT_EQ(field.GetAsDisplayString(), shown) << format;
  }
}

TEST_F(DataFields, AFlagIsOnOnlyForItsOwnText) {
  DataFieldBoolean field(count_changes);
  field.SetAsString("ON");
  field.SetAsString("ON");
  EXPECT_EQ(changes, 1);
  field.Inc();
  EXPECT_EQ(field.GetAsDisplayString(), "OFF");
}

TEST_F(DataFields, AnEnumerationStopsAtItsEnds) {
  DataFieldEnum field(count_changes);
  // Stepping through an enumeration without entries has to leave it empty.
  field.Inc();
  EXPECT_EQ(field.GetAsString(), "");
  for (const char* text : {"a", "b", "c"}) field.AddEnumText(text);
  field.SetAsInteger(1);
  // The entries are numbered 0 to 2, so 3 is ignored and "b" stays.
  field.Set(3);
  EXPECT_EQ(field.GetAsString(), "b");
  field.Inc();
  field.Inc();
  EXPECT_EQ(field.GetAsString(), "c");
  field.Set(-1);
  field.Dec();
  EXPECT_EQ(field.GetAsString(), "a");
  EXPECT_EQ(changes, 1);
}

TEST_F(DataFields, TheFileScanSortsMatchesAndSurvivesALoopOfLinks) {
  const TempFolder home;
  // The pattern finds .xml and .XML, also in subfolders, but neither the mixed case of d.Xml nor a
  // folder whose name matches.
  for (const char* name : {"b.xml", "A.xml", "sub/c.XML", "d.Xml", "e.xml.bak", "folder.xml/f.txt"})
    home.Write(name, "");
  // Both links lead back to the top folder, so a scan that followed them would go round in circles
  // or list files twice.
  std::filesystem::create_directory_symlink(home.Path(), home.Path("sub/up"));
  std::filesystem::create_directory_symlink(home.Path(), home.Path("again"));
  const DataFolder folder(home.Path());
  DataFieldFileReader field(folder);
  field.ScanDirectoryTop("*.xml");

  std::vector<std::string> names;
  // The first entry is the empty choice, which is also where Lookup of an unknown file ends up.
  for (int i = 0; i < field.GetNumFiles(); ++i, field.Inc()) names.push_back(field.GetAsString());
  EXPECT_EQ(names, (std::vector<std::string>{"", "A.xml", "b.xml", "c.XML"}));

  field.Lookup("elsewhere.xml");
  EXPECT_EQ(field.GetPathFile(), "");
  // A path with backslashes finds the same file and comes back with the system's own separators.
  field.Lookup(home.Path() + "\\sub\\c.XML");
  EXPECT_EQ(field.GetPathFile(), home.Path("sub/c.XML"));
}

}  // namespace
}  // namespace orvane
