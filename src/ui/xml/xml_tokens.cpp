/*
 * Cuts the next token off the front of the text, skipping blanks before it. Openings of clear
 * sections are tried first, then punctuation, then a quoted string, and what is left is a word.
 * Tokens are views into the document, and no state is kept between calls but the caller's
 * shortened view.
 */
#include "ui/xml/xml_tokens.h"

#include <algorithm>

#include "util/text.h"

namespace orvane {
namespace {

constexpr XmlClearMarkers kClearSections[] = {
    {"<![CDATA[", "]]>"}, {"<PRE>", "</PRE>"}, {"<Script>", "</Script>"}, {"<!--", "-->"}, {"<!DOCTYPE", ">"},
};

struct Punctuation {
  std::string_view Text;
  XmlTokenKind Kind;
};

// The first match wins, so "</" and "<?" must stand before "<".
constexpr Punctuation kPunctuation[] = {
    {"/>", XmlTokenKind::ShortClose}, {"</", XmlTokenKind::EndTagStart}, {"<?", XmlTokenKind::DeclarationStart},
    {"<", XmlTokenKind::TagStart},    {"=", XmlTokenKind::Equals},       {">", XmlTokenKind::TagClose},
};

bool IsXmlBlank(char character) { return kXmlBlanks.find(character) != kXmlBlanks.npos; }

void SkipBlanks(std::string_view& rest) {
  rest.remove_prefix(std::min(rest.find_first_not_of(kXmlBlanks), rest.size()));
}

// `length` must not exceed what is left, since remove_prefix does not check it.
std::string_view Take(std::string_view& rest, std::size_t length) {
  const std::string_view taken = rest.substr(0, length);
  rest.remove_prefix(length);
  return taken;
}

/// With both quotes; 0 when the text does not start with a quote that is matched before the next tag.
std::size_t QuotedLength(std::string_view text) {
  const char quote = text.front();
  if (quote != '"' && quote != '\'') return 0;
  // Stopping at "<" keeps a lone apostrophe, as in "'tis <b>", from swallowing the tag; it then
  // begins a plain word.
  const char stops[] = {quote, '<'};
  const std::size_t end = text.find_first_of(std::string_view(stops, 2), 1);
  return end != text.npos && text[end] == quote ? end + 1 : 0;
}

bool EndsText(std::string_view rest) {
  return rest.empty() || IsXmlBlank(rest.front()) || rest.front() == '<' || rest.front() == '=' ||
         rest.front() == '>' || rest.starts_with("/>");
}

}  // namespace

XmlToken ReadXmlToken(std::string_view& rest) {
  SkipBlanks(rest);
  // The empty view still points at the end of the document, which the parser uses as the end of
  // the character data.
  if (rest.empty()) return {XmlTokenKind::End, rest};

  for (const XmlClearMarkers& markers : kClearSections) {
    if (StartsWithIgnoringCase(rest, markers.Open)) {
      return {XmlTokenKind::ClearOpen, Take(rest, markers.Open.size()), markers};
    }
  }
  for (const Punctuation& punctuation : kPunctuation) {
    if (rest.starts_with(punctuation.Text)) return {punctuation.Kind, Take(rest, punctuation.Text.size())};
  }
  if (const std::size_t length = QuotedLength(rest)) {
    const XmlToken token{XmlTokenKind::QuotedText, Take(rest, length)};
    SkipBlanks(rest);
    return token;
  }

  // Blanks and punctuation are ruled out by now, so the first character always belongs to the
  // word. "a/b>" gives "a/b", while "a/>" gives "a".
  std::size_t length = 1;
  while (!EndsText(rest.substr(length))) ++length;
  const XmlToken token{XmlTokenKind::Text, Take(rest, length)};
  if (!rest.empty() && IsXmlBlank(rest.front())) rest.remove_prefix(1);
  return token;
}

}  // namespace orvane
