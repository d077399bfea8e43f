/*
 * Exercises the archive layer and the line reader against real files in a temporary folder, most
 * of them zip archives built in memory and then cut or altered byte by byte. Paths such as
 * map.zip/a reach into an archive, and the same calls are made on plain files, so both kinds must
 * behave alike. The damage tests find the directory entry by its signature and change fields at
 * fixed offsets from it, which works because those archives hold a single member. The LineReader
 * tests add decoding, line numbers and reading in pieces on top of that.
 */
#include "util/archive.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "common/zip_writer.h"
#include "support/field_data.h"
#include "support/temp_folder.h"
#include "util/encoding.h"
#include "util/line_reader.h"

namespace orvane {
namespace {

std::string NumberedLines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += std::to_string(i * 7919LL) + "\n";
  return text;
}

TEST(ArchiveFile, ReachesMembersWithOrWithoutTheExtension) {
  TempFolder folder;
  folder.Write("alps.ovm", ZipWriter().Add("a.txt", "first").Add("sub/b.txt", "second").Add("empty", "").Bytes());
  // The archive is found by its name without .ovm too, and a backslash or a doubled slash
  // separates as well as a single one.
  for (const char* path : {"alps.ovm/a.txt", "alps/a.txt", "alps.ovm\\a.txt", "alps.ovm//a.txt"}) {
    EXPECT_EQ(ReadArchiveFile(folder.Path(path)), "first") << path;
  }
  EXPECT_EQ(ReadArchiveFile(folder.Path("alps.ovm/sub/b.txt")), "second");
  EXPECT_EQ(ReadArchiveFile(folder.Path("alps.ovm/empty")), "");
  // In turn: a member that is not there, an archive without a member name, a missing archive and
  // an empty path. None of them opens, whereas the empty member above opens and reads as an empty
  // string.
  for (const char* path : {"alps.ovm/c.txt", "alps.ovm/", "jura.ovm/a.txt", ""}) {
    EXPECT_FALSE(ArchiveFile::Open(folder.Path(path))) << path;
  }

  // Now a real folder alps stands beside alps.ovm. Its file wins over the member of the same name,
  // which still holds "first".
  folder.Write("alps/a.txt", "plain");
  EXPECT_EQ(ReadArchiveFile(folder.Path("alps/a.txt")), "plain");
}

TEST(ArchiveFile, SeeksAlikeInEveryKindOfFile) {
  TempFolder folder;
  const std::string content = NumberedLines(120'000);
  folder.Write("plain", content);
  folder.Write("map.zip",
               ZipWriter().Add("deflated", content).Add("stored", content, ZipWriter::Method::Stored).Bytes());

  for (const char* name : {"plain", "map.zip/deflated", "map.zip/stored"}) {
    SCOPED_TRACE(name);
    const auto file = ArchiveFile::Open(folder.Path(name));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Size(), content.size());
    // The order mixes jumps forward and back, so a deflated member cannot pass by merely reading
    // on. At size - 4 the ten-byte read gives 4 bytes, and at the size itself it gives 0.
    for (const std::size_t offset : {100'000ul, 5ul, content.size() - 4, 0ul, content.size(), 70'000ul}) {
      char buffer[10];
      ASSERT_TRUE(file->Seek(offset)) << offset;
      const std::size_t count = file->Read(buffer, sizeof buffer);
      EXPECT_EQ(std::string(buffer, count), content.substr(offset, sizeof buffer));
      EXPECT_EQ(file->Tell(), offset + count);
    }
    // The end is a valid position, but one byte past it is not.
    EXPECT_FALSE(file->Seek(content.size() + 1));
    // The last read left the position after byte 70,000, yet ReadAll gives the content from its
    // beginning. Its argument is a limit: one byte less than the size gives nothing at all instead
    // of a shortened text.
    EXPECT_TRUE(file->ReadAll() == content);
    EXPECT_FALSE(file->ReadAll(content.size() - 1));
  }
}

TEST(ArchiveFile, ACutOrOverstatedMemberIsNotRead) {
  TempFolder folder;
  const auto read = [&](std::string_view archive) { return ReadArchiveFile(folder.Write("map.zip", archive) + "/a"); };
  for (const auto method : {ZipWriter::Method::Deflated, ZipWriter::Method::Stored}) {
    std::string archive = ZipWriter().Add("a", NumberedLines(20), method).Bytes();
    const std::size_t directory = archive.rfind("PK\1\2");
    // The fixed part of a directory entry is 46 bytes long and the name follows it, so each of
    // these cuts loses at least the member's name in the directory.
    for (std::size_t size = 0; size < directory + 46; ++size) EXPECT_FALSE(read(archive.substr(0, size))) << size;

    // The unpacked size takes bytes 24 to 27 of the entry, lowest first. Setting byte 27 to 0x10
    // claims at least 268,435,456 bytes for a member of 20 short lines.
    constexpr std::size_t kHighByteOfSize = 27;
    archive[directory + kHighByteOfSize] = 0x10;
    EXPECT_FALSE(read(archive));
  }
}

// Whichever way a damaged member is read, none of it comes back as good: not whole, not in order, not out of order.
TEST(ArchiveFile, AMemberThatDoesNotMatchItsChecksumIsNotRead) {
  TempFolder folder;
  const std::string content = NumberedLines(30'000);
  constexpr std::size_t kMemberData = 30 + 1;  // the member's header and its one-letter name
  constexpr std::size_t kChecksumInDirectory = 16;
  struct Damage {
    const char* What;
    std::function<void(std::string&)> Apply;
  };
  // The undamaged case comes first, so that the same expectations also prove that a good member is
  // accepted. The others flip one bit by exclusive or, which is certain to change the byte
  // whatever it held.
  const Damage damages[] = {
      {"nothing", [](std::string&) {}},
      {"the recorded checksum", [](std::string& zip) { zip[zip.rfind("PK\1\2") + kChecksumInDirectory] ^= 1; }},
      {"a byte early on", [](std::string& zip) { zip[kMemberData + 40] ^= 0x20; }},
      {"a byte in the middle", [](std::string& zip) { zip[zip.rfind("PK\1\2") / 2] ^= 0x01; }},
      {"a byte near the end", [](std::string& zip) { zip[zip.rfind("PK\1\2") - 20] ^= 0x10; }},
  };
  for (const auto method : {ZipWriter::Method::Deflated, ZipWriter::Method::Stored}) {
    for (const Damage& damage : damages) {
      SCOPED_TRACE(std::string(damage.What) + (method == ZipWriter::Method::Stored ? ", stored" : ", deflated"));
      std::string zip = ZipWriter().Add("a", content, method).Bytes();
      damage.Apply(zip);
      const std::string path = folder.Write("map.zip", zip) + "/a";
      const bool intact = std::string_view(damage.What) == "nothing";

      EXPECT_EQ(ReadArchiveFile(path).has_value(), intact);
      EXPECT_EQ(LineReader::Open(path).has_value(), intact);

      const auto in_order = ArchiveFile::Open(path);
      // Opening succeeds even for a damaged member. The mismatch shows only once the data has been
      // read.
      ASSERT_TRUE(in_order);
      std::string read;
      char buffer[4096];
      while (const std::size_t count = in_order->Read(buffer, sizeof buffer)) read.append(buffer, count);
      EXPECT_EQ(read == content, intact);
      // Read gives 0 both at the end and on refusal, so the loop above stops either way. A damaged
      // member must come out shorter than its content, since a caller that counts bytes would
      // otherwise take it for complete.
      EXPECT_EQ(read.size() == content.size(), intact) << "the read that reaches the end is refused";
      EXPECT_EQ(in_order->VerifyChecksum(), intact);

      // Jumps to the middle and then back to byte 10, so the checksum cannot simply be summed up
      // along the way. Seek may itself fail on damaged data, hence the conditions, but
      // VerifyChecksum must still judge the whole member.
      const auto out_of_order = ArchiveFile::Open(path);
      if (out_of_order->Seek(content.size() / 2)) out_of_order->Read(buffer, sizeof buffer);
      if (out_of_order->Seek(10)) out_of_order->Read(buffer, sizeof buffer);
      EXPECT_EQ(out_of_order->VerifyChecksum(), intact);
    }
  }
}

// Every reader of text that the program loads at start goes through one of these.
TEST(ArchiveFile, TextLongerThanAnyRealFileIsNotRead) {
  TempFolder folder;
  const std::string path = folder.Write("big.txt", "first line\n");
  // Truncate lengthens the 11-byte file here. A failed ASSERT leaves only this lambda, not the
  // test.
  const auto grow_to = [&](std::uint64_t size) {
    auto file = File::Open(path, File::Mode::Append);
    ASSERT_TRUE(file && file->Truncate(size));
  };
  // The limit itself is still allowed; one byte more is refused by all three ways of reading.
  grow_to(kLargestFileReadWhole);
  EXPECT_EQ(ReadWholeFile(path).value_or("").size(), kLargestFileReadWhole);
  EXPECT_EQ(LineReader::Open(path).value_or(LineReader("")).ReadLine(), "first line");

  grow_to(kLargestFileReadWhole + 1);
  EXPECT_FALSE(ReadWholeFile(path));
  EXPECT_FALSE(ReadArchiveFile(path));
  EXPECT_FALSE(LineReader::Open(path));
}

TEST(ArchiveFile, SaysWhyAFileCouldNotBeUsed) {
  TempFolder folder;
  const std::string zip = ZipWriter().Add("a", NumberedLines(20)).Bytes();
  const std::size_t directory = zip.rfind("PK\1\2");
  constexpr std::size_t kChecksum = 16, kSize = 24;
  std::string tampered = zip, understated = zip, overstated = zip;
  tampered[directory + kChecksum] ^= 1;
  // A size of 10, lowest byte first. The length 4 is passed because the string would otherwise end
  // at the first zero byte.
  understated.replace(directory + kSize, 4, std::string("\x0a\0\0\0", 4));
  // The top byte 0x30 claims at least 805,306,368 bytes.
  overstated[directory + kSize + 3] = 0x30;
  const std::string big = folder.Write("big.txt", "first line\n");
  ASSERT_TRUE(File::Open(big, File::Mode::Append)->Truncate(kLargestFileReadWhole + 1));
  constexpr std::uint64_t kAnySize = std::numeric_limits<std::uint64_t>::max();

  // The answer depends on the limit given: the same big file is "too big" under the usual one, but
  // under kAnySize the size is no reason and its content gets the blame. The overstated member is
  // "too big" even under kAnySize.
  const struct {
    std::string Path;
    std::uint64_t Largest;
    std::string_view Why;
  } cases[] = {
      {folder.Path("missing.txt"), kLargestFileReadWhole, "not found or not readable"},
      {big, kLargestFileReadWhole, "too big"},
      {big, kAnySize, "nothing in it could be used"},
      {folder.Write("whole.zip", zip) + "/a", kLargestFileReadWhole, "nothing in it could be used"},
      {folder.Write("tampered.zip", tampered) + "/a", kLargestFileReadWhole, "damaged"},
      {folder.Write("understated.zip", understated) + "/a", kLargestFileReadWhole, "damaged"},
      {folder.Write("overstated.zip", overstated) + "/a", kAnySize, "too big"},
  };
  for (const auto& test : cases) EXPECT_EQ(WhyUnusable(test.Path, test.Largest), test.Why) << test.Path;
}

TEST(ArchiveFile, ReadsAnArchiveFromAnotherWriterAndRefusesItDamaged) {
  const auto path = FieldDataPath("terrain/N42E001.hgt.zip");
  if (!path) GTEST_SKIP() << "no field data";
  // A tile has 1201 rows of 1201 heights at two bytes each, 2,884,802 bytes in all.
  EXPECT_EQ(ReadArchiveFile(*path + "/N42E001.hgt").value_or("").size(), 1201u * 1201 * 2);

  TempFolder folder;
  std::string zip = ReadWholeFile(*path).value();
  for (const std::size_t place : {zip.size() / 3, zip.size() / 2, zip.size() * 3 / 4}) {
    std::string damaged = zip;
    damaged[place] ^= 0x08;
    EXPECT_FALSE(ReadArchiveFile(folder.Write("N42E001.hgt.zip", damaged) + "/N42E001.hgt")) << place;
  }
}

TEST(LineReader, DecodesLinesAndCutsLongOnesIntoPieces) {
  // The byte FC makes this Windows-1252. The limit of 4 counts characters, not UTF-8 bytes: "Züri"
  // takes five bytes. Both pieces of the cut line carry number 1, and "1234", which just fits,
  // leaves no empty piece behind.
  LineReader reader("Z\xFCrich\r\n\n1234\r\nlast");
  const struct {
    std::string_view Text;
    int Number;
  } pieces[] = {{"Züri", 1}, {"ch", 1}, {"", 2}, {"1234", 3}, {"last", 4}};
  for (const auto& piece : pieces) {
    EXPECT_EQ(reader.ReadLine(4), piece.Text);
    EXPECT_EQ(reader.LineNumber(), piece.Number);
  }
  EXPECT_EQ(reader.ReadLine(), std::nullopt);
  reader.Rewind();
  EXPECT_EQ(reader.ReadLine(), "Zürich");
}

// A file is read in pieces of 64 KiB: characters, line ends and lines that straddle them come out whole, and the
// encoding is that of the whole file even where its first 8-bit byte comes late.
TEST(LineReader, ReadsAFileInPiecesAsThoughItWereReadWhole) {
  constexpr std::size_t kPiece = 64 << 10;
  TempFolder folder;
  // Moves the first line end across the border at byte 65,536. After the three-byte mark, a shift
  // of 65,530 puts CR at byte 65,535 and LF in the next piece; a shift of 65,532 splits the two
  // bytes of the ü instead.
  for (std::size_t shift = kPiece - 6; shift <= kPiece + 1; ++shift) {
    std::vector<std::string> lines = {std::string(shift, 'a') + "\u00fc", "\u00fcber", "",
                                      std::string(3 * kPiece, 'b')};
    for (int i = 0; i < 20'000; ++i) lines.push_back("Z\u00fcrich " + std::to_string(i));
    lines.push_back("end");
    const auto join = [&](std::string_view end_of_line, bool narrow) {
      std::string text;
      for (const std::string& line : lines) text += (narrow ? NarrowString(line) : line) + std::string(end_of_line);
      // Takes off the last line end, so "end" finishes the file without one and must still count
      // as a line.
      return text.substr(0, text.size() - end_of_line.size());
    };
    const struct {
      const char* What;
      std::string Path;
    } files[] = {
        {"UTF-8 after a mark, CR LF", folder.Write("mark.txt", "\xEF\xBB\xBF" + join("\r\n", false))},
        {"Windows-1252, LF", folder.Write("narrow.txt", join("\n", true))},
        {"a deflated member", folder.Write("map.zip", ZipWriter().Add("a", join("\r\n", false)).Bytes()) + "/a"},
    };
    for (const auto& file : files) {
      SCOPED_TRACE(std::string(file.What) + ", first line of " + std::to_string(shift));
      auto reader = LineReader::Open(file.Path);
      ASSERT_TRUE(reader);
      EXPECT_EQ(reader->LineCount(), lines.size());
      std::size_t read = 0;
      while (const auto line = reader->ReadLine()) {
        // Stops before lines[read] could go out of range if the reader gives too many lines.
        ASSERT_LT(read, lines.size());
        ASSERT_EQ(*line, lines[read]) << "line " << read + 1;
        EXPECT_EQ(reader->LineNumber(), static_cast<int>(++read));
      }
      EXPECT_EQ(read, lines.size());
      EXPECT_EQ(reader->FractionRead(), 1);
      reader->Rewind();
      EXPECT_EQ(reader->ReadLine(), lines[0]);
    }
  }

  // The only 8-bit byte is in the last piece, so every line before it is Windows-1252 too.
  const std::string late = std::string("\xC3\xBC\n") + std::string(2 * kPiece, 'c') + "\n\xFC";
  auto reader = LineReader::Open(folder.Write("late.txt", late));
  ASSERT_TRUE(reader);
  // These two bytes would be a single ü in UTF-8. They come out as two characters because the lone
  // FC at the very end rules UTF-8 out for the whole file.
  EXPECT_EQ(reader->ReadLine(), "\u00c3\u00bc");
  reader->ReadLine();
  EXPECT_EQ(reader->ReadLine(), "\u00fc");
}

}  // namespace
}  // namespace orvane
