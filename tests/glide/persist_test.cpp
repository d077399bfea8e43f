/*
 * Checks the file that carries a flight over a restart: the byte layout of the derived data, the
 * four blocks of the whole file, and what a new computer makes of sound, damaged and out-of-range
 * bytes. The fixture flies a scripted flight, saves it and keeps the bytes in Saved. The tests
 * hand these bytes, often changed by Poke, to a second computer through Restart, and BlocksTaken
 * counts how far it read. Offsets are written as plain numbers, so a change to the stored layout
 * fails here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "glide/persist/record_blocks.h"
#include "platform/files.h"
#include "support/power_cut_files.h"
#include "support/test_glide.h"

namespace orvane {
namespace {

constexpr std::string_view kFile = "orvane-persist.log";

template <typename T>
T Peek(const std::string& bytes, std::size_t offset) {
  T value;
  std::memcpy(&value, &bytes.at(offset), sizeof value);
  return value;
}

// Works on its own copy of the bytes, so Saved stays as it was. The type of the value sets how
// many bytes are replaced: -1 overwrites four and 91.0 eight, so a double must be written with its
// decimal point.
template <typename T>
std::string Poke(std::string bytes, std::size_t offset, T value) {
  bytes.replace(offset, sizeof value, reinterpret_cast<const char*>(&value), sizeof value);
  return bytes;
}

TEST(DerivedBlock, HasEachNumberAtItsOffset) {
  using D = DerivedData;
  struct Field {
    std::size_t Offset;
    double D::*Member;
  };
  // The first and last of each run of numbers.
  const Field fields[] = {{0, &D::Vario},
                          {88, &D::LastThermalTime},
                          {112, &D::ClimbStartAltitude},
                          {168, &D::WindBearing},
                          {184, &D::TerrainAltitude},
                          {208, &D::AltitudeAGL},
                          {240, &D::NextAltitudeDifference},
                          {264, &D::TaskDistanceToGo},
                          {392, &D::LegSpeed},
                          {416, &D::PredictedAltitude},
                          {480, &D::PercentCircling},
                          {512, &D::WaypointDistance},
                          {528, &D::MaxThermalHeight},
                          {664, &D::SpeedToFly},
                          {696, &D::TrackTurnRate},
                          {712, &D::NavAltitude},
                          {736, &D::StartHeight},
                          {752, &D::VarioGlideRatio},
                          {784, &D::ThermalEstimateR},
                          {2448, &D::TeammateRange},
                          {2480, &D::TakeoffTime},
                          {4888, &D::HomeDistance},
                          {4904, &D::TaskSpeedCorrected},
                          {4976, &D::PitchAngle}};
  DerivedData derived;
  // A value made from the offset differs from field to field, so two swapped fields show, and the
  // half shows a number cut to an integer.
  for (const Field& field : fields) derived.*field.Member = field.Offset + 0.5;
  const std::string block = EncodeDerivedData(derived);
  // The last number starts at 4976 and takes 8 bytes, which ends the block at 4984.
  ASSERT_EQ(block.size(), 4984);
  const DerivedData decoded = DecodeDerivedData(block).value();
  for (const Field& field : fields) {
    EXPECT_EQ(Peek<double>(block, field.Offset), field.Offset + 0.5);
    EXPECT_EQ(decoded.*field.Member, field.Offset + 0.5);
  }
}

TEST(DerivedBlock, StoresFlagsPositionsAndAbsences) {
  DerivedData derived;
  derived.AutoMacCready = derived.OnGround = derived.ValidFinish = true;
  derived.CruiseStartPosition = derived.GlideFootprint[20] = {51, 7};
  derived.CruiseStartTime = 0;
  derived.ThermalSources[1] = {{52, 8}, 300, 2.5, 40'000};
  derived.TeamCode = "902S";
  derived.PolarSampleCount[199] = 12;
  const std::string block = EncodeDerivedData(derived);

  EXPECT_EQ(Peek<int>(block, 224), 1);
  EXPECT_EQ(block.substr(704, 3), std::string("\0\0\1", 3));
  EXPECT_EQ(block[744], 1);
  EXPECT_EQ(Peek<double>(block, 120), -1) << "no climb start";
  EXPECT_EQ(Peek<double>(block, 128), 51) << "latitude first";
  // Entry 20 is the last of the footprint: with 24 bytes each, 1912 + 21 * 24 = 2416, where the
  // team code begins.
  EXPECT_EQ(Peek<double>(block, 1912 + 20 * 24), 7) << "longitude first";
  EXPECT_EQ(Peek<double>(block, 792 + 32), -1) << "an empty thermal source";
  EXPECT_EQ(Peek<double>(block, 848 + 8), 52);
  EXPECT_EQ(Peek<double>(block, 848 + 48), 40'000);
  // Four characters of two bytes and a two-byte end make 10. The literal is split because a digit
  // right after the escaped zero would be read as part of the same octal escape.
  EXPECT_EQ(block.substr(2416, 10), std::string("9\0"
                                                "0\0"
                                                "2\0"
                                                "S\0\0\0",
                                                10));
  EXPECT_EQ(Peek<int>(block, 4884), 12);

  const DerivedData decoded = DecodeDerivedData(block).value();
  // Encoding the decoded data again compares the whole block at once, absences included.
  EXPECT_EQ(EncodeDerivedData(decoded), block);
  EXPECT_FALSE(decoded.ClimbStartTime || decoded.ThermalSources[0] || decoded.TerrainWarningPosition);
}

/// A run that was shut down in the air, in its second thermal.
struct PersistTest : testing::Test {
  // The conditions are set before the save, so that the last block holds these values and not the
  // defaults. The save is checked with EXPECT_TRUE because gtest's ASSERT macros can't be used in
  // a constructor.
  PersistTest() {
    ScriptedFlight flight({51, 7}, 100);
    Before.Fly(flight.TakeOff(90, 700).Circle(200, 25, 2).Straight(300, 90, 30, -1).Circle(60, 25, 1));
    Before.Conditions.MacCready = 1.5;
    Before.Conditions.Qnh = 1020;
    Before.Conditions.Bugs = 0.9;
    Before.Conditions.Ballast = 0.25;
    Before.Glide.Temperature.ApplyForecastTemperature(31);
    EXPECT_TRUE(Before.Glide.Persist.SaveCalculationsPersist(Before.Derived()));
    Saved = Before.ReadData(kFile);
  }

  static void Restart(TestGlide& computer, const std::string& bytes) {
    computer.WriteData(kFile, bytes);
    computer.Glide.Calculations.InitCalculations();
  }

  // Adds up one sign for each block, in file order: derived data, statistics, contest points,
  // conditions. As reading stops at the first bad block, the sum also tells which block that was.
  // A new computer for each call keeps an earlier restore from counting.
  static int BlocksTaken(const std::string& bytes) {
    TestGlide after;
    Restart(after, bytes);
    return (after.Derived().FlightTime > 0) + (after.Glide.Statistics.MeanThermalClimb() > 0) +
           !after.Glide.Contest.SnapshotPoints().empty() + (after.Conditions.MacCready > 0);
  }

  TestGlide Before;
  std::string Saved;
};

TEST_F(PersistTest, FileHasFourBlocksBehindTheirSizes) {
  ASSERT_EQ(Saved.size(), 86696);
  // Each block is a four-byte size and then its data, so the next offset is offset + 4 + size:
  // 4988 + 4 + 72768 = 77760. The last one ends at 86652 + 4 + 40 = 86696, the size of the file.
  for (const auto& [offset, size] : {std::pair{0, 4984}, {4988, 72768}, {77760, 8888}, {86652, 40}}) {
    EXPECT_EQ(Peek<int>(Saved, offset), size);
  }
  for (const auto& [offset, value] : {std::pair{86656, 1.5}, {86664, 1020}, {86672, 0.9}, {86680, 0.25}, {86688, 31}}) {
    EXPECT_EQ(Peek<double>(Saved, offset), value);
  }
  // The second block's data starts at 4992 and holds six fits of 12128 bytes, 72768 in all. This
  // is the sixth.
  constexpr std::size_t kCruiseStarts = 4992 + 5 * 12128;
  EXPECT_EQ(Peek<int>(Saved, kCruiseStarts + 32), 1);
  EXPECT_NEAR(Peek<double>(Saved, kCruiseStarts + 88), 1095, 0.01);
  EXPECT_NEAR(Peek<float>(Saved, kCruiseStarts + 4128), 1095, 0.01);
  EXPECT_EQ(Peek<float>(Saved, kCruiseStarts + 8128), 1);
}

TEST_F(PersistTest, ARestartRestoresItOnceAndOnTheGround) {
  TestGlide after;
  Restart(after, Saved);
  // Reading uses the file up, so one more start would not bring the same flight back.
  EXPECT_FALSE(FileExists(after.Folder.GetDataPath(kFile)));
  const DerivedData derived = after.Derived();
  EXPECT_EQ(derived.FlightTime, Before.Derived().FlightTime);
  EXPECT_EQ(derived.LastThermalGain, Before.Derived().LastThermalGain);
  EXPECT_FALSE(derived.Flying || derived.Circling);

  // The derived data passed in is the first computer's, but the other three blocks come from the
  // restored one. Equal bytes therefore show that statistics, contest and conditions came through
  // unchanged.
  ASSERT_TRUE(after.Glide.Persist.SaveCalculationsPersist(Before.Derived()));
  EXPECT_TRUE(after.ReadData(kFile) == Saved);
}

TEST_F(PersistTest, ReadingStopsAtTheFirstBlockThatIsNotSound) {
  EXPECT_EQ(BlocksTaken(Saved), 4);
  EXPECT_EQ(BlocksTaken(""), 0);
  // The first block ends at 4 + 4984 = 4988, so this is one byte short.
  EXPECT_EQ(BlocksTaken(Saved.substr(0, 4987)), 0);
  EXPECT_EQ(BlocksTaken(Poke(Saved, 4 + 160, std::nan(""))), 0) << "wind speed";
  EXPECT_EQ(BlocksTaken(Poke(Saved, 4 + 536, -1)), 0) << "a count";
  EXPECT_EQ(BlocksTaken(Poke(Saved, 4 + 96, 91.0)), 0) << "a latitude";
  EXPECT_EQ(BlocksTaken(Saved.substr(0, 70'000)), 1);
  // An int is poked into the first fit. The derived data before it is still taken, but nothing
  // from here on.
  EXPECT_EQ(BlocksTaken(Poke(Saved, 4992 + 32, INT32_MAX)), 1) << "a fit's count";
  EXPECT_EQ(BlocksTaken(Poke(Saved, 77760, 8887)), 2);
  EXPECT_EQ(BlocksTaken(Saved.substr(0, 86695)), 3);
  // The temperature comes last in its block, yet MacCready is not taken either: a block is used
  // whole or not at all.
  EXPECT_EQ(BlocksTaken(Poke(Saved, 86688, HUGE_VAL)), 3);
}

TEST_F(PersistTest, APowerCutDuringASaveLeavesTheOldFileOrTheNewOneAndNoDraft) {
  // The new save must differ from the old one, or the cuts below could not tell which file was
  // left.
  Before.Conditions.MacCready = 2.5;
  ASSERT_TRUE(Before.Glide.Persist.SaveCalculationsPersist(Before.Derived()));
  const std::string fresh = Before.ReadData(kFile);
  ASSERT_NE(fresh, Saved);

  PowerCutFiles files;
  const PersistFile persist(Before.Folder, files, Before.Log, Before.Conditions, Before.Glide.Statistics,
                            Before.Glide.Contest, Before.Glide.Temperature);
  // The draft's data, then the folder's names.
  const std::pair<int, const std::string*> cuts[] = {{0, &Saved}, {1, &Saved}, {2, &fresh}};
  // With no sync or one, the new name is not yet on the disk and the old file must survive; after
  // two the new one must. The save returns true each time, so the outcome shows only after
  // CutPower.
  for (const auto& [syncs, left] : cuts) {
    Before.WriteData(kFile, Saved);
    const auto files_before = ListFolder(Before.Folder.GetDataPath()).size();
    files.FailAfterSyncs(syncs);
    ASSERT_TRUE(persist.SaveCalculationsPersist(Before.Derived()));
    files.CutPower();
    EXPECT_TRUE(Before.ReadData(kFile) == *left) << "after " << syncs << " syncs";
    EXPECT_EQ(ListFolder(Before.Folder.GetDataPath()).size(), files_before);
  }
}

TEST_F(PersistTest, ASaveThroughALinkOutOfTheDataFolderIsRefused) {
  const std::string outside = Before.Home.Write("outside.log", "the pilot's");
  const std::string path = Before.Folder.GetDataPath(kFile);
  // The fixture's own save left a plain file here, and create_symlink throws when the name is
  // taken.
  RemoveFile(path);
  std::filesystem::create_symlink(outside, path);
  EXPECT_FALSE(Before.Glide.Persist.SaveCalculationsPersist(Before.Derived()));
  EXPECT_EQ(Before.Home.Read("outside.log"), "the pilot's");
  EXPECT_TRUE(std::filesystem::is_symlink(path));
}

TEST_F(PersistTest, RestoredConditionsAreLimited) {
  TestGlide after;
  // Finite values beyond a limit are brought to it, unlike the infinity above, which costs the
  // whole block: 12 becomes 10, and 900 becomes 913.2.
  Restart(after, Poke(Poke(Poke(Poke(Saved, 86656, 12.0), 86664, 900.0), 86672, 0.0), 86680, 1.5));
  EXPECT_EQ(after.Conditions.MacCready, 10);
  EXPECT_EQ(after.Conditions.Qnh, 913.2);
  EXPECT_EQ(after.Conditions.Bugs, 0.5);
  EXPECT_EQ(after.Conditions.Ballast, 1);
}

}  // namespace
}  // namespace orvane
