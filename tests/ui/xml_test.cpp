/*
 * Checks the XML reader and writer on the loose markup that layout files contain, as well as on
 * errors, deep nesting and text encodings. Most tests parse a string and look at the element tree
 * or the error position; one group writes the tree back and compares the text.
 */
#include <gtest/gtest.h>

#include "ui/xml/xml_parser.h"
#include "ui/xml/xml_writer.h"
#include "util/encoding.h"

namespace orvane {
namespace {

std::string Rewritten(std::string_view text) {
  const XmlParseResult result = ParseXmlString(text);
  return result.Element ? WriteXml(*result.Element, XmlStyle::Compact) : std::string(GetXmlErrorText(result.Error));
}

// The tag inside the comment is passed over, and names match whatever their case. Entities are
// decoded once, so &AMP;lt; becomes &lt; and not a bare bracket. An attribute without a value
// counts as set but yields nullopt.
TEST(Xml, FindsTheWantedTagInsideTheDeclaration) {
  const XmlParseResult result = ParseXmlString(R"(<?xml version="1.0" encoding=UTF-8?>
      <!-- <PMML> --><PMML><Row Y=-1 Bare Caption='a "b" &AMP;lt;'/><row Y = "2"/></pmml>)",
                                               "pmml");
  ASSERT_TRUE(result.Element);
  EXPECT_EQ(result.Element->CountChildNodes("ROW"), 2);
  const XmlElement& row = *result.Element->GetChildNode("Row");
  EXPECT_EQ(row.GetAttribute("y"), "-1");
  EXPECT_EQ(row.GetAttribute("Caption"), "a \"b\" &lt;");
  EXPECT_TRUE(row.IsAttributeSet("Bare"));
  EXPECT_EQ(row.GetAttribute("Bare"), std::nullopt);
  EXPECT_EQ(result.Element->GetChildNode("Row", 1)->GetAttribute("Y"), "2");
  EXPECT_EQ(result.Element->GetChildNode("Row", 2), nullptr);
}

// A closing tag also closes the elements still open inside it, and the end of the text closes the
// rest. A closing tag with nothing to close ends the parse, so the <b/> after it is lost.
TEST(Xml, ForgivesWhatLayoutsGetWrong) {
  const std::pair<const char*, const char*> cases[] = {
      {"<a><b><c></a><d/>", "<a><b><c /></b></a><d />"},
      {"<a><b x=1>", R"(<a><b x="1" /></a>)"},
      {"<a/></a><b/>", "<a />"},
      {R"(<a x="open><b/></a>)", R"(<a x="&quot;open"><b /></a>)"},
      {"<a> 1 &amp; 2 <b/> 3 &amp; 4 </a>", "<a>1 &amp;amp; 2<b />3 &amp; 4</a>"},
      {"<a><![CDATA[<b>]]><!--</a>--></a>", "<a><![CDATA[<b>]]><!--</a>--></a>"},
      {"<?xml version=1?><a/>", R"(<?xml version="1"?><a />)"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(Rewritten(text), expected) << text;
  // The parse result is a temporary that lives until the full expression ends, so the writer can
  // still read the element.
  EXPECT_EQ(WriteXml(*ParseXmlString("<a><b/>c</a>").Element, XmlStyle::Indented), "<a>\n\t<b />\n\tc\n</a>\n");
}

TEST(Xml, ReportsTheFirstErrorAndWhereItStopped) {
  struct Case {
    std::string_view Text;
    int Code, Line, Column;
  };
  // Lines and columns count from 1, and é counts as one column although it takes two bytes in
  // UTF-8. A view without data gives 9 but an empty one 11. The wanted tag must be at the top
  // level: inside <b> it is not found.
  const Case cases[] = {
      {"<a>\n <>", 3, 2, 4},      {"<a></>", 4, 1, 7}, {"<a></a b>", 4, 1, 9},    {"<a>\n\n</b>", 6, 3, 5},
      {"<a><!-- x</a>", 6, 1, 8}, {"<é x=>", 7, 1, 7}, {"<a>></a>", 7, 1, 5},     {{}, 9, 0, 0},
      {"<a><b x=1", 7, 1, 10},    {"<a x", 7, 1, 5},   {"<b><a/></b>", 11, 0, 0}, {"", 11, 0, 0},
  };
  for (const Case& c : cases) {
    const XmlParseResult result = ParseXmlString(c.Text, "a");
    EXPECT_FALSE(result.Element) << c.Text;
    EXPECT_EQ(std::tuple(static_cast<int>(result.Error), result.Line, result.Column),
              std::tuple(c.Code, c.Line, c.Column))
        << c.Text;
  }
  EXPECT_EQ(OpenXmlFile("/nowhere/a.xml").Error, XmlErrorCode::FileNotFound);
}

// The entity costs only its own attribute value; parsing goes on and still yields y.
TEST(Xml, AnUnknownEntityCostsTheValueAndIsFlagged) {
  const XmlParseResult result = ParseXmlString(R"(<a x="&deg;" y="1"/>)", "a");
  EXPECT_TRUE(result.UnknownEntity);
  EXPECT_EQ(result.Element->GetAttribute("x"), std::nullopt);
  EXPECT_EQ(result.Element->GetAttribute("y"), "1");
}

TEST(Xml, EndlessNestingIsAnErrorAndNoStackOverflow) {
  std::string text;
  // Tags this deep would exhaust the stack of a parser that recursed without a limit, which would
  // end the whole test program.
  for (int i = 0; i < 200'000; ++i) text += "<a>";
  EXPECT_EQ(ParseXmlString(text).Error, XmlErrorCode::InvalidTag);
}

TEST(Xml, ReadsEveryEncodingOfAFile) {
  const std::string text = "<a x='90°'/>";
  // The same text comes as given, narrowed, and as UTF-16 without and with a byte order mark. Each
  // must yield the same attribute value.
  for (const std::string& bytes : {text, NarrowString(text), EncodeUtf16(text), "\xFF\xFE" + EncodeUtf16(text)}) {
    EXPECT_EQ(ParseXmlBytes(bytes, "a").Element.value().GetAttribute("x"), "90°");
  }
}

}  // namespace
}  // namespace orvane
