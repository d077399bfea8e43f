/*
 * Runs the file functions on real files in a temporary folder and checks content, permissions and
 * what is left behind. Failures are provoked with a pipe, a symbolic link, a file size limit and a
 * folder that does not exist.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include "support/power_cut_files.h"
#include "support/temp_folder.h"

namespace orvane {
namespace {

TEST(Files, AreWrittenAndReadThroughPathsWithBackslashes) {
  TempFolder folder;
  const std::string path = folder.Path() + "\\logs\\2024\\a.igc";
  ASSERT_TRUE(MakeParentFolders(path));
  ASSERT_TRUE(ReplaceFile(path, "0123"));
  ASSERT_TRUE(AppendToFile(path, "4567"));
  EXPECT_EQ(folder.Read("logs/2024/a.igc"), "01234567");

  auto file = File::Open(path);
  char buffer[8];
  // Only three bytes remain after position 5, so a read of eight returns short.
  ASSERT_TRUE(file && file->Seek(5));
  EXPECT_EQ(std::string(buffer, file->Read(buffer, sizeof buffer)), "567");
  EXPECT_EQ(file->Tell(), 8u);
}

TEST(Files, FoldersAndPipesCannotBeRead) {
  TempFolder folder;
  // Opening a pipe without a writer would normally block, so it must be recognised without
  // waiting. The empty name below stands for the folder itself.
  ASSERT_EQ(mkfifo(folder.Path("pipe").c_str(), 0600), 0);
  for (const char* name : {"", "pipe", "missing"}) {
    EXPECT_FALSE(FileExists(folder.Path(name))) << name;
    EXPECT_FALSE(ReadWholeFile(folder.Path(name))) << name;
  }
}

TEST(Files, ReplacingKeepsLinksAndPermissions) {
  TempFolder folder;
  const std::string real = folder.Write("real", "old");
  ASSERT_EQ(chmod(real.c_str(), 0600), 0);
  ASSERT_EQ(symlink(real.c_str(), folder.Path("link").c_str()), 0);

  ASSERT_TRUE(ReplaceFile(folder.Path("link"), "new"));
  // The link is followed: its target gets the new content and keeps its mode.
  EXPECT_EQ(folder.Read("real"), "new");
  struct stat status;
  ASSERT_EQ(stat(real.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & ACCESSPERMS, 0600u);
}

TEST(FilesDeathTest, ReplacingOnAFullDiskFailsAndKeepsTheOldContent) {
  TempFolder folder;
  const std::string path = folder.Write("profile", "old");
  const auto replace = [&] {
    // Done in the child process only. With the signal ignored, writing past 100 bytes comes back
    // as an error instead of killing the process.
    LimitFileSize(100, SIG_IGN);
    _exit(ReplaceFile(path, std::string(1000, 'x')));
  };
  // Exit status 0 is the false that ReplaceFile returned.
  EXPECT_EXIT(replace(), testing::ExitedWithCode(false), "");
  EXPECT_EQ(folder.Read("profile"), "old");
  // A single entry shows that no half-written temporary file stays behind.
  EXPECT_EQ(ListFolder(folder.Path()).size(), 1u);
}

TEST(Files, RenamingNeverOverwrites) {
  TempFolder folder;
  const std::string working = folder.Write("working", "today");
  EXPECT_FALSE(RenameFile(working, folder.Write("taken", "yesterday")));
  EXPECT_TRUE(RenameFile(working, folder.Path("free")));
  EXPECT_EQ(folder.Read("taken"), "yesterday");
  EXPECT_EQ(folder.Read("free"), "today");
}

TEST(Files, AreListedByName) {
  TempFolder folder;
  folder.Write("b", "12");
  folder.Write("a/inner", "");
  ASSERT_TRUE(RemoveFile(folder.Write("c", "")));

  const auto entries = ListFolder(folder.Path());
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_TRUE(entries[0].Name == "a" && entries[0].IsFolder);
  EXPECT_TRUE(entries[1].Name == "b" && !entries[1].IsFolder && entries[1].Size == 2);
}

TEST(Files, FreeSpaceThatCannotBeMeasuredIsUnknown) {
  TempFolder folder;
  EXPECT_GT(GetFreeDiskSpaceKb(folder.Path()).value_or(0), 0u);
  EXPECT_EQ(GetFreeDiskSpaceKb(folder.Path("missing")), std::nullopt);
  // This file system reports no blocks at all, which must not be taken for a full disk.
  EXPECT_EQ(GetFreeDiskSpaceKb("/proc"), std::nullopt);
}

}  // namespace
}  // namespace orvane
