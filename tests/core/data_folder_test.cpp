/*
 * Exercises the data folder, the start-up log and the translations on files in temporary folders.
 * The folder tests cover the stored form of paths, which does not name the machine's own folder,
 * and the resolving of links, which decides whether a write may go ahead. The log and translation
 * tests also pin down the conversion between UTF-8 in memory and single-byte characters on disk.
 */
#include "core/data_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "core/startup_log.h"
#include "core/translation.h"
#include "platform/files.h"
#include "support/temp_folder.h"

namespace orvane {
namespace {

TEST(DataFolder, StoredPathsFollowTheFolderToAnotherMachine) {
  const std::string stored = DataFolder("/home/ann/OrvaneData/").ContractDataPath("/home/ann/OrvaneData/maps/alps.ovm");
  // The raw string holds two backslashes after the marker, and the slash inside the rest becomes a
  // backslash. Expanding turns them back into slashes, and works the same for a folder given with
  // or without a closing slash.
  EXPECT_EQ(stored, R"(%LOCAL_PATH%\\maps\alps.ovm)");
  EXPECT_EQ(DataFolder("/card/OrvaneData").ExpandDataPath(stored), "/card/OrvaneData/maps/alps.ovm");
}

TEST(DataFolder, OtherPathsStayAsTheyAre) {
  const DataFolder folder("/card/OrvaneData");
  // Near misses: the folder itself with nothing below it, a sibling that shares its first letters,
  // a path that has the folder's name further in, and a marker with one backslash where the stored
  // form has two.
  for (const char* path :
       {"", "/card/OrvaneData", "/card/OrvaneData2/a", "/backup/card/OrvaneData/a", "%LOCAL_PATH%\\"}) {
    EXPECT_EQ(folder.ContractDataPath(path), path);
    EXPECT_EQ(folder.ExpandDataPath(path), path);
  }
}

TEST(DataFolder, IsCreatedWhenMissing) {
  TempFolder home;
  // Neither Documents nor OrvaneData exists yet, so the parents have to be made along with logs.
  EXPECT_TRUE(DataFolder(home.Path("Documents/OrvaneData")).CreateDataDirectory("logs"));
  EXPECT_TRUE(FolderExists(home.Path("Documents/OrvaneData/logs")));
}

TEST(StartupLog, BeginsAfreshInEachRun) {
  TempFolder folder;
  StartupLog log(folder.Write("log", "the last run\r\n"));
  log.WriteStartupLog("100%s");
  log.WriteStartupLog("Zürich\ntwo");
  // The old content is gone, "%s" is written as it stands and not taken as a format, the two UTF-8
  // bytes of ü become the single byte FC, and a line feed inside a message becomes a full line
  // end.
  EXPECT_EQ(folder.Read("log"), "100%s\r\nZ\xFCrich\r\ntwo\r\n");
}

TEST(DataFolder, AWriteOfItsOwnGoesWhereTheLinksLeadOnlyWhileThatIsInside) {
  TempFolder home;
  const std::string real = home.Path("card/OrvaneData");
  MakeFolders(real + "/persist");
  home.Write("card/OrvaneData/kept.tsk", "inside");
  home.Write("outside.tsk", "outside");
  MakeFolders(home.Path("elsewhere"));
  std::filesystem::create_symlink(real, home.Path("OrvaneData"));
  const DataFolder folder(home.Path("OrvaneData"));
  // The targets are relative to the real folder, card/OrvaneData, so two steps up lead to the
  // temporary folder itself.
  for (const auto& [name, target] : {std::pair{"in.tsk", "kept.tsk"},
                                     {"out.tsk", "../../outside.tsk"},
                                     {"away", "../../elsewhere"},
                                     {"nowhere.tsk", "persist/missing.tsk"}}) {
    std::filesystem::create_symlink(target, real + "/" + name);
  }

  // A new file is accepted if its parent exists inside, and the answer is the real path, not the
  // one through the link. A link to an existing file inside is followed to that file. Refused are
  // targets outside, a link whose target is missing even though it would lie inside, and a file
  // whose parent is missing.
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"new.tsk", real + "/new.tsk"},
      {"persist/new.tsk", real + "/persist/new.tsk"},
      {"in.tsk", real + "/kept.tsk"},
      {"out.tsk", std::nullopt},
      {"away/new.tsk", std::nullopt},
      {"nowhere.tsk", std::nullopt},
      {"persist/../../outside.tsk", std::nullopt},
      {"missing/new.tsk", std::nullopt},
  };
  for (const auto& [name, expected] : cases)
    EXPECT_EQ(folder.ResolveInside(folder.GetDataPath(name)), expected) << name;
}

TEST(StartupLog, NeitherEmptiesNorWritesAFileOutsideItsFolderThroughALink) {
  TempFolder home;
  MakeFolders(home.Path("data"));
  std::filesystem::create_symlink(home.Write("outside.txt", "the pilot's"), home.Path("data/log"));
  // The second argument is the folder that the log must stay in. Since the link leads out of it,
  // neither opening the log, which otherwise empties it, nor the line below may touch the target.
  StartupLog log(home.Path("data/log"), home.Path("data"));
  log.WriteStartupLog("a line");
  EXPECT_EQ(home.Read("outside.txt"), "the pilot's");
}

TEST(Translation, TakesTheFirstCompletePairOfEachKey) {
  TempFolder folder;
  Translation translation;
  EXPECT_FALSE(translation.LoadLanguageFile(folder.Path("missing.ovl")));
  // The literal is split after \xDF because the e that follows is a hexadecimal digit and would be
  // read as part of the escape. A line is divided at its first equals sign, so the one in "= #1?"
  // belongs to the translation, and \n written as two characters becomes a line feed in keys and
  // values alike.
  ASSERT_TRUE(translation.LoadLanguageFile(folder.Write("de.ovl",
                                                        "#Wind=Comment\r\n"
                                                        "Quit program?=Schlie\xDF"
                                                        "en\\n= #1?\r\n"
                                                        "Quit program?=Second\r\n"
                                                        "Empty=\r\n"
                                                        "=No key\r\n"
                                                        "Two\\nlines=Zwei")));
  EXPECT_EQ(translation.TranslateText("Quit program?"), "Schließen\n= #1?");
  EXPECT_EQ(translation.TranslateText("Two\nlines"), "Zwei");
  // A text without a translation comes back unchanged. Case matters, and comment lines and pairs
  // with an empty side give no entry.
  for (const char* key : {"quit program?", "#Wind", "Empty", ""}) EXPECT_EQ(translation.TranslateText(key), key);
}

TEST(Translation, HoldsAThousandPairsCountingRepeatedKeys) {
  std::string text;
  for (int i = 1; i <= 1001; ++i) text += std::to_string(i) + "=translated\n";
  Translation translation;
  translation.LoadLanguageText(text);
  EXPECT_EQ(translation.TranslateText("1000"), "translated");
  EXPECT_EQ(translation.TranslateText("1001"), "1001");

  Translation repeated;
  // The extra pair shifts the rest by one: key 999 is the thousandth pair and is kept, while key
  // 1000 is the 1001st and is dropped, although one of the thousand was a repeat.
  repeated.LoadLanguageText("1=first\n" + text);
  EXPECT_EQ(repeated.TranslateText("1"), "first");
  EXPECT_EQ(repeated.TranslateText("999"), "translated");
  EXPECT_EQ(repeated.TranslateText("1000"), "1000");
}

}  // namespace
}  // namespace orvane
