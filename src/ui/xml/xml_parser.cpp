/*
 * Turns XML text into a tree of elements by recursive descent. File contents are decoded first,
 * then the text is cut at the first NUL and parsed under a nameless root, from which a wanted
 * top-level element may be picked. The parsing methods share the unread rest of the text, the
 * result and an end tag that still looks for its element. Each reports whether the element at hand
 * is still open, and an error ends all levels at once.
 */
#include "ui/xml/xml_parser.h"

#include <algorithm>

#include "platform/files.h"
#include "ui/xml/xml_entities.h"
#include "ui/xml/xml_tokens.h"
#include "util/encoding.h"
#include "util/text.h"

namespace orvane {
namespace {

// Everything that walks the tree is recursive, so a file must not choose the depth of the stack.
constexpr int kMaxDepth = 64;

// Indexed by the value of XmlErrorCode, so both must keep the same order.
constexpr std::string_view kErrorTexts[] = {
    "No error",
    "No XML data",
    "First token not start tag",
    "Missing start tag name",
    "Missing end tag name",
    "Unmatched quote",
    "Unmatched end tag",
    "Unexpected token found",
    "Invalid tag found",
    "No elements found",
    "File not found",
    "First Tag not found",
};

// A nameless element, such as the root, matches no end tag. After the name an end tag may go on
// only with a slash: "Row" is closed by "row" and "row/x", but not by "rows".
bool TagNameDiffers(std::string_view name, std::string_view end_tag) {
  if (name.empty() || !StartsWithIgnoringCase(end_tag, name)) return true;
  return end_tag.size() > name.size() && end_tag[name.size()] != '/';
}

/// The last word of a declaration runs into its "?>".
std::string_view WithoutQuestionMark(const XmlElement& element, std::string_view word) {
  if (element.IsDeclaration() && word.ends_with('?')) word.remove_suffix(1);
  return word;
}

// Tokens are taken off the front of rest_, which stays the unread tail of text_. An instance
// serves for one text, since Parse uses up the tail and moves the result out.
class XmlParser {
 public:
  explicit XmlParser(std::string_view text) : text_(text), rest_(text) {}

  XmlParseResult Parse() {
    XmlElement root;
    ParseContent(root, 0);
    // The error code decides, not the outcome, because Stopped also stands for an ordinary end of
    // the text.
    if (result_.Error == XmlErrorCode::None) {
      result_.Element = std::move(root);
    } else {
      ComputeLineAndColumn();
    }
    return std::move(result_);
  }

 private:
  /// Stopped is an error or the end of the text.
  enum class Outcome { Open, Closed, Stopped };

  Outcome Fail(XmlErrorCode code) {
    result_.Error = code;
    return Outcome::Stopped;
  }

  // ParseText has taken words, quoted text and "=", so what arrives here is the end of the text or
  // a stray ">" or "/>". Only the strays are errors.
  Outcome Reject(const XmlToken& token) {
    return token.Kind == XmlTokenKind::End ? Outcome::Stopped : Fail(XmlErrorCode::UnexpectedToken);
  }

  // An unknown entity is only flagged. The caller drops the value or text, and parsing goes on.
  std::optional<std::string> Decode(std::string_view text) {
    auto decoded = DecodeXmlEntities(text);
    if (!decoded) result_.UnknownEntity = true;
    return decoded;
  }

  /// What stands between an element's tags, and its end tag.
  Outcome ParseContent(XmlElement& element, int depth) {
    Outcome outcome = Outcome::Open;
    while (outcome == Outcome::Open) {
      const XmlToken token = ParseText(element);
      switch (token.Kind) {
        case XmlTokenKind::TagStart:
        case XmlTokenKind::DeclarationStart:
          outcome = ParseChild(element, token.Kind == XmlTokenKind::DeclarationStart, depth);
          break;
        case XmlTokenKind::EndTagStart:
          outcome = ParseEndTag(element);
          break;
        case XmlTokenKind::ClearOpen:
          outcome = ParseClearSection(element, token.Markers);
          break;
        default:
          outcome = Reject(token);
      }
    }
    return outcome;
  }

  /// Adds the character data before the next markup, and gives that markup.
  XmlToken ParseText(XmlElement& element) {
    XmlToken token = ReadXmlToken(rest_);
    // Tokens only mark where the character data begins and ends. It is then cut from the document
    // in one piece, so blanks between words survive while those at both ends go.
    const char* const start = token.Text.data();
    while (token.Kind == XmlTokenKind::Text || token.Kind == XmlTokenKind::QuotedText ||
           token.Kind == XmlTokenKind::Equals) {
      token = ReadXmlToken(rest_);
    }
    std::string_view text(start, token.Text.data());
    text = text.substr(0, text.find_last_not_of(kXmlBlanks) + 1);
    // The text is empty when markup came first. Character data cut short by the end of the
    // document is dropped.
    if (text.empty() || token.Kind == XmlTokenKind::End) return token;

    // Entities are resolved only in text right before an end tag; text before a child or a clear
    // section is stored as written.
    if (token.Kind != XmlTokenKind::EndTagStart) {
      element.AddText(std::string(text));
    } else if (auto decoded = Decode(text)) {
      element.AddText(std::move(*decoded));
    }
    return token;
  }

  Outcome ParseChild(XmlElement& parent, bool declaration, int depth) {
    const XmlToken name = ReadXmlToken(rest_);
    if (name.Kind != XmlTokenKind::Text) return Fail(XmlErrorCode::MissingTagName);
    // Children of the root come with depth 0, so 64 nested elements pass and the 65th is refused.
    // A declaration counts as a level too.
    if (depth == kMaxDepth) return Fail(XmlErrorCode::InvalidTag);

    XmlElement& child = parent.AddChild(std::string(name.Text), declaration);
    Outcome outcome = ParseAttributes(child);
    if (outcome == Outcome::Open) outcome = ParseContent(child, depth + 1);
    if (outcome == Outcome::Stopped) return outcome;
    if (pending_end_tag_.empty()) return Outcome::Open;

    // The parent is the nameless root here, so nobody is left to claim the end tag.
    if (depth == 0) return Fail(XmlErrorCode::UnmatchedEndTag);
    // In "<a><b></a>" the end tag closes b and is pending until a turns out to be the parent. It
    // is then cleared, and Closed ends a as well. Without a match it stays pending for the next
    // level out.
    if (!TagNameDiffers(parent.GetName(), pending_end_tag_)) pending_end_tag_ = {};
    return Outcome::Closed;
  }

  Outcome ParseAttributes(XmlElement& element) {
    XmlToken token = ReadXmlToken(rest_);
    while (token.Kind == XmlTokenKind::Text) {
      std::string_view name = token.Text;
      token = ReadXmlToken(rest_);
      if (token.Kind == XmlTokenKind::Equals) {
        const XmlToken value = ReadXmlToken(rest_);
        if (value.Kind != XmlTokenKind::Text && value.Kind != XmlTokenKind::QuotedText) {
          return Fail(XmlErrorCode::UnexpectedToken);
        }
        // With an unknown entity the attribute is still added, but without a value.
        element.AddAttribute(std::string(name), Decode(ValueOf(element, value)));
        token = ReadXmlToken(rest_);
        continue;
      }
      // The token after the name has already been read, so the loop goes on with it. In a
      // declaration that ends in "1.0"?> the last word is a lone "?", which shrinks to nothing and
      // adds no attribute.
      if (token.Kind != XmlTokenKind::Text) name = WithoutQuestionMark(element, name);
      if (!name.empty()) element.AddAttribute(std::string(name), std::nullopt);
    }
    if (token.Kind == XmlTokenKind::TagClose) return Outcome::Open;
    // A text cut off inside a tag is broken, while one cut off between tags only lacks its end tags.
    return token.Kind == XmlTokenKind::ShortClose ? Outcome::Closed : Fail(XmlErrorCode::UnexpectedToken);
  }

  static std::string_view ValueOf(const XmlElement& element, const XmlToken& token) {
    return token.Kind == XmlTokenKind::QuotedText ? token.Text.substr(1, token.Text.size() - 2)
                                                  : WithoutQuestionMark(element, token.Text);
  }

  Outcome ParseEndTag(const XmlElement& element) {
    const XmlToken name = ReadXmlToken(rest_);
    if (name.Kind != XmlTokenKind::Text || ReadXmlToken(rest_).Kind != XmlTokenKind::TagClose) {
      return Fail(XmlErrorCode::MissingEndTagName);
    }
    // The element closes even if the name belongs to another one; ParseChild then seeks the owner
    // further out.
    if (TagNameDiffers(element.GetName(), name.Text)) pending_end_tag_ = name.Text;
    return Outcome::Closed;
  }

  // rest_ stands right behind the opening marker. Everything up to the closing one is copied
  // verbatim, including tags and entities.
  Outcome ParseClearSection(XmlElement& element, XmlClearMarkers markers) {
    const std::size_t length = rest_.find(markers.Close);
    if (length == rest_.npos) return Fail(XmlErrorCode::UnmatchedEndTag);
    element.AddClear(std::string(rest_.substr(0, length)), markers.Open, markers.Close);
    rest_.remove_prefix(length + markers.Close.size());
    return Outcome::Open;
  }

  void ComputeLineAndColumn() {
    const std::string_view read = text_.substr(0, text_.size() - rest_.size());
    result_.Line = 1 + static_cast<int>(std::count(read.begin(), read.end(), '\n'));
    result_.Column = 1 + static_cast<int>(CountCharacters(read.substr(read.rfind('\n') + 1)));
  }

  std::string_view text_;
  std::string_view rest_;
  /// An end tag that belongs to an element further out; the elements in between close with it.
  std::string_view pending_end_tag_;
  XmlParseResult result_;
};

// Elements after a declaration are its children, yet still count as top-level, so the search
// continues inside it. Other elements are not entered.
const XmlElement* FindTopLevelElement(const XmlElement& root, std::string_view tag) {
  for (const XmlElement& child : root.Children()) {
    if (EqualsIgnoringCase(child.GetName(), tag)) return &child;
    if (child.IsDeclaration()) return FindTopLevelElement(child, tag);
  }
  return nullptr;
}

/// A document starts with ASCII, so the second byte tells.
bool IsUnmarkedUtf16(std::string_view bytes) { return bytes.size() > 1 && bytes[1] == 0; }

}  // namespace

std::string_view GetXmlErrorText(XmlErrorCode code) {
  const auto index = static_cast<std::size_t>(code);
  return index < std::size(kErrorTexts) ? kErrorTexts[index] : "Unknown";
}

XmlParseResult ParseXmlString(std::string_view text, std::string_view wanted_tag) {
  // Only a view without data is an error here; an empty text with data gives an empty root.
  if (text.data() == nullptr) return {.Error = XmlErrorCode::NoElements};
  XmlParseResult result = XmlParser(text.substr(0, text.find('\0'))).Parse();
  if (!result.Element || wanted_tag.empty()) return result;

  const XmlElement* wanted = FindTopLevelElement(*result.Element, wanted_tag);
  if (wanted == nullptr) return {.Error = XmlErrorCode::FirstTagNotFound};
  // The element is copied, since the tree around it dies with `result`. The flag speaks for the
  // whole document, not for this element alone.
  return {.Element = *wanted, .UnknownEntity = result.UnknownEntity};
}

XmlParseResult ParseXmlBytes(std::string_view bytes, std::string_view wanted_tag) {
  // The decoded text lasts only for this call. The result may outlive it because the tree holds
  // copies of names, values and texts.
  return ParseXmlString(IsUnmarkedUtf16(bytes) ? DecodeUtf16(bytes) : DecodeText(bytes), wanted_tag);
}

XmlParseResult OpenXmlFile(const std::string& path, std::string_view wanted_tag) {
  const auto bytes = ReadWholeFile(path);
  if (!bytes) return {.Error = XmlErrorCode::FileNotFound};
  return ParseXmlBytes(*bytes, wanted_tag);
}

}  // namespace orvane
