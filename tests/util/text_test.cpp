/*
 * Pins down the text helpers: parsing numbers, splitting, letter case, encodings, Printf and
 * binary fields. Many inputs are malformed on purpose, since these functions must give a defined
 * result for them too. Literals with the suffix sv keep their zero bytes, which a plain C string
 * would end at.
 */
#include "util/text.h"

#include <gtest/gtest.h>

#include <cmath>

#include "util/binary.h"
#include "util/encoding.h"
#include "util/format.h"

namespace orvane {
namespace {

using namespace std::string_view_literals;
using Views = std::vector<std::string_view>;

// Leading blanks are skipped, but a plus sign, an exponent or a word such as nan is not part of a
// number: "1e5" gives 1 and leaves "e5". A lone "-." is used up and counts as 0.
TEST(Text, NumbersEndWhereTheirDigitsDo) {
  const struct {
    std::string_view Text;
    double Value;
    std::string_view Rest;
  } cases[] = {{" \t-12.50x", -12.5, "x"}, {".5", 0.5, ""}, {"7.,", 7, ","}, {"1e5", 1, "e5"},          {"+3", 0, "+3"},
               {"nan", 0, "nan"},          {"-.", 0, ""},   {{}, 0, ""},     {"4807.038", 4807.038, ""}};
  for (const auto& c : cases) {
    std::string_view rest;
    EXPECT_EQ(ParseDouble(c.Text, &rest), c.Value) << c.Text;
    EXPECT_EQ(rest, c.Rest);
  }
  EXPECT_EQ(ParseHexDouble(" -1aFg"), -0x1AF);
  EXPECT_EQ(ParseInt(" +42m"), 42);
  for (const char* wrong : {"", "x", "+-1", "2147483648"}) EXPECT_EQ(ParseInt(wrong), std::nullopt) << wrong;
}

// 400 digits exceed the range of a double, about 1.8e308, yet the result must stay finite. The
// tiny fraction below must become 0, not NaN.
TEST(Text, EndlessDigitsStayFinite) {
  const std::string digits(400, '9');
  for (const double value : {ParseDouble(digits), ParseHexDouble(digits)}) {
    EXPECT_TRUE(std::isfinite(value) && value > 1e300);
  }
  EXPECT_EQ(ParseDouble("0." + std::string(400, '0') + "1"), 0);
}

TEST(Text, SplitsIntoFieldsTokensAndLines) {
  EXPECT_EQ(Split("a,,b,", ','), (Views{"a", "", "b", ""}));
  // Each character of the second argument separates, and empty tokens are dropped, whereas Split
  // keeps empty fields.
  EXPECT_EQ(TokenizeString(",a, ,b,", ", "), (Views{"a", "b"}));
  EXPECT_EQ(ExtractCsvField("a,b,", 1), "b");
  // Fields count from 0. After the last comma comes an empty field 2, while a field 3 does not
  // exist.
  EXPECT_EQ(ExtractCsvField("a,b,", 2), "");
  EXPECT_EQ(ExtractCsvField("a,b,", 3), std::nullopt);
  EXPECT_EQ(SplitLines("a\r\n\nb\n", 100), (Views{"a", "", "b"}));
  EXPECT_EQ(SplitLines("a\nb\nc", 1), (Views{"a", "b"}));
  EXPECT_EQ(Trim(" \ta b\r\n"), "a b");
  EXPECT_EQ(Trim("  "), "");
}

TEST(Text, CaseAndLengthGoByCharacters) {
  // The signs × and ÷ lie 0x20 apart, just like a capital and its small letter, but must not be
  // turned into each other.
  EXPECT_EQ(ToUpper("zürich [ß÷ÿ] č@"), "ZÜRICH [ß÷ÿ] č@");
  EXPECT_EQ(ToLower("ÅRE ×_"), "åre ×_");
  EXPECT_TRUE(StartsWithIgnoringCase("Évreux", "év"));
  EXPECT_LT(CompareIgnoringCase("abc", "ABD"), 0);
  EXPECT_LT(CompareIgnoringCase("ab", "ABC"), 0);
  EXPECT_EQ(CountCharacters("é€x"), 3u);
  EXPECT_EQ(FirstCharacters("é€x", 2), "é€");
}

TEST(Text, UnescapesOnlyLineEndsAndBackslashes) {
  // A doubled backslash becomes one and shields the n after it. The unknown \x and the backslash
  // at the end stay as they are.
  EXPECT_EQ(DuplicateUnescaped(R"(a\r\nb\\n\x\)"), "a\r\nb\\n\\x\\");
  EXPECT_EQ(DuplicateUnescaped(std::string(3000, 'x')).size(), 2045u);
}

TEST(Text, TakesPathsApart) {
  EXPECT_EQ(GetDirectoryPart("/a/b\\c.txt"), "/a/b\\");
  EXPECT_EQ(GetDirectoryPart("c.txt"), "");
  EXPECT_TRUE(HasExtension("/my.dat/points.dat", ".dat"));
  EXPECT_FALSE(HasExtension("points.dat.bak", ".dat"));
}

TEST(Encoding, IsRecognisedFromTheBytes) {
  // The same two characters in UTF-8 without and with a mark, in Windows-1252, and in UTF-16 of
  // either byte order.
  for (const std::string_view bytes :
       {"é€"sv, "\xEF\xBB\xBFé€"sv, "\xE9\x80"sv, "\xFF\xFE\xE9\0\xAC\x20"sv, "\xFE\xFF\0\xE9\x20\xAC"sv}) {
    EXPECT_EQ(DecodeText(bytes), "é€");
    EXPECT_EQ(DecodeOwnedText(std::string(bytes)), "é€");
  }
  // In turn: a stray continuation byte, an overlong form, a cut sequence, a surrogate, a value
  // above U+10FFFF and a byte that UTF-8 never uses. Decoding must still give valid UTF-8.
  for (const char* wrong : {"\x80", "\xC0\xAF", "\xE2\x82", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF\xBF\xBF\xBF"}) {
    EXPECT_FALSE(IsValidUtf8(wrong));
    EXPECT_TRUE(IsValidUtf8(DecodeText(wrong)));
  }
}

TEST(Encoding, FilesAreWindows1252UnlessThatLosesSomething) {
  EXPECT_EQ(EncodeText("é€ Ÿ"), "\xE9\x80 \x9F");
  // Windows-1252 has no Ł. It could hold "Ã©", but as the bytes C3 A9, which would be read back as
  // é, so neither text may be written that way.
  for (const char* text : {"Łódź", "Ã©"}) EXPECT_EQ(DecodeText(EncodeText(text)), text);
  EXPECT_EQ(NarrowString("Łó"), "?\xF3");

  std::string every_byte;
  for (int i = 0; i < 256; ++i) every_byte += static_cast<char>(i);
  EXPECT_EQ(NarrowString(WidenString(every_byte)), every_byte);
}

TEST(Encoding, Utf16HasSurrogatePairs) {
  EXPECT_EQ(EncodeUtf16("\U0001F6E9"), "\x3D\xD8\xE9\xDE");
  EXPECT_EQ(DecodeUtf16("\x3D\xD8\xE9\xDE"), "\U0001F6E9");
  // A high surrogate without its partner becomes U+FFFD, the x after it survives, and the odd last
  // byte is dropped.
  EXPECT_EQ(DecodeUtf16("\x3D\xD8x\0y"sv), "\uFFFDx");
}

TEST(Printf, FormatsLikeTheStandardOne) {
  EXPECT_EQ(Printf("%+06.1f %s %03d%% %02X %c", 2.25, "kt", 7, 171, 'N'), "+002.2 kt 007% AB N");
  // Width and precision of a string count characters, not bytes, and %lx shows an int as 32 bits.
  EXPECT_EQ(Printf("%.*f|%-4s|%4.2s|%lx", 2, 1.0, "é", "éèà", -1), "1.00|é   |  éè|ffffffff");
}

TEST(Printf, SurvivesAnyFormat) {
  EXPECT_EQ(Printf("%d %.1f %S %s %f", 2.7, 2, "a", 1.5, "text"), "2 2.0 a 1.5 text");
  EXPECT_EQ(Printf("%s and %s", "one"), "one and ");
  // %n and %1$s are copied as text and take no argument, so the 5 is still there for %d.
  EXPECT_EQ(Printf("%n %1$s %d 100%", 5), "%n %1$s 5 100%");
  EXPECT_EQ(Printf("%d", NAN), "0");
  EXPECT_EQ(Printf("%999999999999d", 1).size(), 255u);
  // Width and precision stop at 255. INT32_MIN is the width that has no positive counterpart in 32
  // bits.
  EXPECT_EQ(Printf("%*s", INT32_MIN, "").size(), 255u);
  EXPECT_EQ(Printf("%.999999999f", 1e308).size(), 309u + 1 + 255);
}

TEST(Binary, FieldsAreLittleEndian) {
  constexpr auto kBytes = "\xFE\xFF\x04\x03\x02\x01\0\0\0\0\xC0\x3F\0\0\0\0\0\0\x04\xC0\xE9\0\0\0\0\0"sv;
  BinaryWriter writer;
  writer.I16(-2);
  writer.U32(0x01020304);
  writer.PadTo(8);
  writer.F32(1.5);
  writer.F64(-2.5);
  // The é takes one of the three units and the pair would need both others, so the pair is left
  // out whole and zeros fill the field.
  writer.Utf16("é\U0001F6E9", 3);  // No room for the pair and the terminator.
  EXPECT_EQ(writer.Data(), kBytes);

  BinaryReader reader(kBytes);
  EXPECT_EQ(reader.I16(), -2);
  EXPECT_EQ(reader.U32(), 0x01020304u);
  reader.Skip(2);
  EXPECT_EQ(reader.F32(), 1.5);
  EXPECT_EQ(reader.F64(), -2.5);
  EXPECT_EQ(reader.Utf16(3), "é");
  EXPECT_TRUE(reader.Ok());
}

TEST(Binary, AReadPastTheEndIsRemembered) {
  BinaryReader reader("abc");
  EXPECT_EQ(reader.U32(), 0u);
  // Going back does not clear the failure, so one check of Ok after a series of reads is enough.
  reader.Seek(0);
  EXPECT_FALSE(reader.Ok());
}

}  // namespace
}  // namespace orvane
