/*
 * Measures text and breaks it into lines for a given width. Wrap takes paragraphs off the text at
 * line ends and lines off each paragraph at blanks, and the methods that measure, test and shrink
 * build on it. The lines are views into the caller's text, which must outlive them. Without a
 * glyph set, widths are zero and lines end just at line ends.
 */
#include "platform/font.h"

#include <algorithm>

#include "platform/glyph_set.h"

namespace orvane {
namespace {

constexpr std::string_view kBlanks = " \t";

/// Removes the first line and its end from the text. False when there was no line end.
bool TakeParagraph(std::string_view& text, std::string_view& paragraph) {
  const std::size_t end = text.find_first_of("\r\n");
  paragraph = text.substr(0, end);
  if (end == std::string_view::npos) return false;
  // "\r\n" counts as one line end, so it does not produce an empty paragraph.
  text.remove_prefix(end + (text.substr(end, 2) == "\r\n" ? 2 : 1));
  return true;
}

/// Removes one line from the paragraph, of which `fitting` bytes have room, and the blanks after it.
std::string_view TakeLine(std::string_view& paragraph, std::size_t fitting) {
  std::size_t length = fitting;
  if (fitting < paragraph.size()) {
    // The search includes the byte just after those that fit, since a blank there means the last
    // word fits whole. "ab cd" gives "ab" whether 2 or 4 bytes fit; "abcdef" has no blank and is
    // cut at the limit.
    const std::size_t blank = paragraph.find_last_of(kBlanks, fitting);
    const std::size_t word_end = blank == std::string_view::npos ? blank : paragraph.find_last_not_of(kBlanks, blank);
    if (word_end != std::string_view::npos) length = word_end + 1;
  }
  const std::string_view line = paragraph.substr(0, length);
  paragraph.remove_prefix(std::min(paragraph.find_first_not_of(kBlanks, length), paragraph.size()));
  return line;
}

}  // namespace

Font::Font(const FontDescription& description) : Font(GlyphSetOf(FindTypeface(description), description.Height)) {}

// heights_ is read through the member, because the parameter has been moved from.
Font::Font(std::shared_ptr<const GlyphSet> glyphs) : glyphs_(std::move(glyphs)), heights_(glyphs_->Heights()) {}

Font Font::WithHeight(int height) const {
  // The set shares in the keeping of its face.
  return glyphs_ ? Font(GlyphSetOf(std::shared_ptr<const Typeface>(glyphs_, &glyphs_->Face()), height)) : Font();
}

int Font::Width(std::string_view text) const { return glyphs_ ? glyphs_->Width(text) : 0; }

std::vector<std::string_view> Font::Wrap(std::string_view text, int width) const {
  std::vector<std::string_view> lines;
  for (bool more = true; more;) {
    std::string_view paragraph;
    more = TakeParagraph(text, paragraph);
    // Runs at least once, so an empty paragraph yields an empty line: "a\n\nb" gives three lines.
    do {
      lines.push_back(TakeLine(paragraph, glyphs_ ? glyphs_->Fit(paragraph, width) : paragraph.size()));
    } while (!paragraph.empty());
  }
  return lines;
}

Size Font::MeasureWrapped(std::string_view text, int width) const {
  Size size;
  for (const std::string_view line : Wrap(text, width)) {
    size = {std::max(size.Width, Width(line)), size.Height + Height()};
  }
  return size;
}

bool Font::Fits(std::string_view text, Size room) const {
  const std::vector<std::string_view> lines = Wrap(text, room.Width);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    // Blanks or a line end lie between two lines unless TakeLine had to cut a word, and then the
    // views touch.
    const bool word_is_cut = lines[i - 1].data() + lines[i - 1].size() == lines[i].data();
    if (word_is_cut) return false;
  }
  return std::ssize(lines) * Height() <= room.Height;
}

Font Font::ShrunkToFit(std::string_view text, Size room) const {
  // Goes down one step at a time to no less than two thirds of this height: from 12, the last
  // height tried is 8. If that does not fit either, it is returned all the same.
  Font font = *this;
  while (!font.Fits(text, room) && 3 * (font.Height() - 1) >= 2 * Height()) font = WithHeight(font.Height() - 1);
  return font;
}

}  // namespace orvane
