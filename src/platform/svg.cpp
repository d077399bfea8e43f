/*
 * Turns SVG text into a Drawing: a view box and a flat list of shapes, each with its path and
 * final style. SvgParser goes through the tags in order and keeps a stack of styles, where each
 * open element adds a copy of its parent's style changed by its own attributes. Shapes of every
 * kind are first rewritten as path data, so ParsePath alone makes the steps. Whatever is left
 * unread in an element is refused with an exception. Names and attributes are views into the given
 * text, which must stay alive during the parse.
 */
#include "platform/svg.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <numbers>
#include <optional>
#include <stdexcept>

namespace orvane {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";

[[noreturn]] void Refuse(std::string_view what) {
  throw std::invalid_argument(fmt::format("SVG: \"{}\" is not supported", what));
}

/// Removes everything up to and including the mark, and returns what came before it.
std::string_view TakeUntil(std::string_view& text, std::string_view mark) {
  const std::size_t end = text.find(mark);
  if (end == std::string_view::npos) Refuse(text);
  const std::string_view before = text.substr(0, end);
  text.remove_prefix(end + mark.size());
  return before;
}

bool SkipBlanks(std::string_view& text) {
  // With nothing but blanks left the search gives npos, which the minimum turns into the whole
  // length.
  text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
  return !text.empty();
}

/// An opening tag. Its attributes are used up as they are read, so that any that are left can be refused.
class Element {
 public:
  explicit Element(std::string_view tag) : name_(tag.substr(0, tag.find_first_of(kBlanks))) {
    for (tag.remove_prefix(name_.size()); SkipBlanks(tag);) {
      const std::string_view attribute = TakeUntil(tag, "=\"");
      // The name is everything before =", so blanks around the sign or single quotes end in a
      // refusal. A repeated attribute keeps its last value.
      attributes_[attribute] = TakeUntil(tag, "\"");
    }
  }

  std::string_view Name() const { return name_; }

  std::optional<std::string_view> Take(std::string_view attribute) {
    const auto entry = attributes_.extract(attribute);
    return entry ? std::optional(entry.mapped()) : std::nullopt;
  }

  double TakeNumber(std::string_view attribute, double fallback = 0) {
    const auto text = Take(attribute);
    if (!text) return fallback;
    NumberReader reader(*text);
    const double number = reader.TakeNumber();
    // Refuses units, among others: "12px" leaves "px" unread.
    if (!reader.AtEnd()) Refuse(*text);
    return number;
  }

  PointF TakePoint(std::string_view x, std::string_view y) { return {TakeNumber(x), TakeNumber(y)}; }

  /// The words are in the order of the enumeration.
  template <typename Enum>
  void TakeChoice(std::string_view attribute, std::initializer_list<std::string_view> words, Enum& choice) {
    const auto word = Take(attribute);
    if (!word) return;
    const auto found = std::ranges::find(words, *word);
    if (found == words.end()) Refuse(*word);
    // The index becomes the enumerator, so the words must start at the one with value 0: "round",
    // at 1, gives CAIRO_LINE_CAP_ROUND. Without the attribute, choice keeps its inherited value.
    choice = static_cast<Enum>(found - words.begin());
  }

  void RefuseTheRest() const {
    if (!attributes_.empty()) Refuse(attributes_.begin()->first);
  }

 private:
  std::string_view name_;
  std::map<std::string_view, std::string_view> attributes_;
};

Colour ParseColour(std::string_view text) {
  if (text == "black") return kBlack;
  if (text == "white") return kWhite;
  std::uint32_t rgb = 0;
  const char* end = text.data() + text.size();
  // The test for # comes first because an empty text has no second character to start from.
  if (!text.starts_with('#') || std::from_chars(text.data() + 1, end, rgb, 16).ptr != end) Refuse(text);
  // Spreads three digits over three bytes and doubles each: #1AF becomes 0x10A0F, and times 0x11
  // that is 0x11AAFF.
  if (text.size() == 4) return Colour::FromRgb(((rgb & 0xF00) << 8 | (rgb & 0xF0) << 4 | (rgb & 0xF)) * 0x11);
  if (text.size() != 7) Refuse(text);
  return Colour::FromRgb(rgb);
}

void ApplyTransform(cairo_matrix_t& matrix, std::string_view text) {
  // Cairo applies a newly added step before those already in the matrix, so the rightmost function
  // acts first, as SVG wants: "translate(10) scale(2)" takes x = 1 to 12.
  while (SkipBlanks(text)) {
    const std::string_view function = TakeUntil(text, "(");
    NumberReader arguments(TakeUntil(text, ")"));
    const double first = arguments.TakeNumber();
    if (function == "translate") {
      cairo_matrix_translate(&matrix, first, arguments.AtEnd() ? 0 : arguments.TakeNumber());
    } else if (function == "scale") {
      // A single factor serves both axes, whereas a single distance of translate moves along x
      // only.
      cairo_matrix_scale(&matrix, first, arguments.AtEnd() ? first : arguments.TakeNumber());
    } else if (function == "rotate") {
      const PointF pivot = arguments.AtEnd() ? PointF() : arguments.TakePoint();
      // Read from the last call to the first: the pivot moves to the origin, the turn is made, and
      // the pivot moves back.
      cairo_matrix_translate(&matrix, pivot.X, pivot.Y);
      cairo_matrix_rotate(&matrix, first * std::numbers::pi / 180);
      cairo_matrix_translate(&matrix, -pivot.X, -pivot.Y);
    } else {
      Refuse(function);
    }
  }
}

// Starts at the leftmost point and draws two half turns, since AddArc makes a mere line of an arc
// that ends where it began. Centre (5, 5) with radii 2 and 3 gives "M3 5a2 3 0 0 1 4 0a2 3 0 0 1
// -4 0z".
std::string EllipseData(PointF centre, PointF radii) {
  return fmt::format("M{0} {1}a{2} {3} 0 0 1 {4} 0a{2} {3} 0 0 1 -{4} 0z", centre.X - radii.X, centre.Y, radii.X,
                     radii.Y, 2 * radii.X);
}

std::string RectangleData(PointF corner, PointF size, double radius) {
  // Keeps the straight parts from becoming negative: a 10 by 4 rectangle with radius 3 gets radius
  // 2, and sides of 6 and 0. With radius 0 the corners turn into lines of no length.
  radius = std::min({radius, size.X / 2, size.Y / 2});
  const std::string turn = fmt::format("a{0} {0} 0 0 1", radius);
  return fmt::format("M{0} {1}h{2}{5} {4} {4}v{3}{5} -{4} {4}h-{2}{5} -{4} -{4}v-{3}{5} {4} -{4}z", corner.X + radius,
                     corner.Y, size.X - 2 * radius, size.Y - 2 * radius, radius, turn);
}

/// Every kind of shape, as the data of a path.
std::string TakeShapeData(Element& shape) {
  const std::string_view name = shape.Name();
  if (name == "path") return std::string(shape.Take("d").value_or(""));
  // One M is enough, because PathBuilder reads the pairs after the first as lines. Without points
  // there is no number after the M, and ParsePath throws.
  if (name == "polyline") return fmt::format("M{}", shape.Take("points").value_or(""));
  if (name == "polygon") return fmt::format("M{}Z", shape.Take("points").value_or(""));
  // The order in which the arguments are evaluated does not matter, as each takes its attributes
  // by name.
  if (name == "ellipse") return EllipseData(shape.TakePoint("cx", "cy"), shape.TakePoint("rx", "ry"));
  if (name == "circle") return EllipseData(shape.TakePoint("cx", "cy"), PointF(1, 1) * shape.TakeNumber("r"));
  if (name == "rect") {
    return RectangleData(shape.TakePoint("x", "y"), shape.TakePoint("width", "height"), shape.TakeNumber("rx"));
  }
  if (name != "line") Refuse(name);
  const PointF from = shape.TakePoint("x1", "y1"), to = shape.TakePoint("x2", "y2");
  return fmt::format("M{} {} {} {}", from.X, from.Y, to.X, to.Y);
}

class SvgParser {
 public:
  Drawing Parse(std::string_view svg) {
    while (SkipBlanks(svg)) {
      if (!svg.starts_with('<')) Refuse(svg);
      svg.remove_prefix(1);
      // A comment runs to its own end mark, so it may contain tags and ">".
      const std::string_view tag = TakeUntil(svg, svg.starts_with("!--") ? "-->" : ">");
      if (tag.starts_with('!') || tag.starts_with('?')) continue;
      // ends_with counts as 1 or 0 here and cuts off the slash of a tag such as <g/>, which is
      // opened and closed in the same round.
      if (!tag.starts_with('/')) Open(Element(tag.substr(0, tag.size() - tag.ends_with('/'))));
      if (tag.starts_with('/') || tag.ends_with('/')) Close();
    }
    // The default style at the bottom of the stack belongs to no element, so a size of 1 means
    // that all are closed.
    if (styles_.size() != 1) Refuse("an element that is not closed");
    // A missing viewBox reads as zeros and ends here, as does a text without an svg element.
    if (drawing_.ViewSize.X <= 0 || drawing_.ViewSize.Y <= 0) Refuse("a drawing without a view box");
    return std::move(drawing_);
  }

 private:
  void Open(Element element) {
    // The style is taken for every element, even one that draws nothing, so its children inherit
    // it and these attributes are not refused as left over.
    styles_.push_back(TakeStyle(element, styles_.back()));
    const std::string_view name = element.Name(), id = element.Take("id").value_or("");
    if (name == "svg") {
      NumberReader view_box(element.Take("viewBox").value_or("0 0 0 0"));
      drawing_.ViewCorner = view_box.TakePoint();
      drawing_.ViewSize = view_box.TakePoint();
      // Taken only so that RefuseTheRest does not stop at them.
      for (const char* unneeded : {"xmlns", "width", "height"}) element.Take(unneeded);
    } else if (name == "linearGradient") {
      // An absent attribute compares as different too, and is refused.
      if (element.Take("gradientUnits") != "userSpaceOnUse") Refuse("a gradient that is not in user space");
      // The key is the full text of a reference, so ParsePaint can look up a fill as it stands.
      // Map entries do not move, so gradient_ stays valid for the stops while more gradients are
      // added.
      gradient_ = &gradients_[fmt::format("url(#{})", id)];
      *gradient_ = {Paint::Source::Gradient, {}, element.TakePoint("x1", "y1"), element.TakePoint("x2", "y2")};
    } else if (name == "stop" && gradient_) {
      gradient_->Stops.push_back({element.TakeNumber("offset"),
                                  ParseColour(element.Take("stop-color").value_or("black")),
                                  element.TakeNumber("stop-opacity", 1)});
    } else if (name != "g" && name != "defs") {
      drawing_.Shapes.push_back({ParsePath(TakeShapeData(element)), styles_.back()});
    }
    element.RefuseTheRest();
  }

  void Close() {
    // Popping the default style would leave the next Open without a parent style.
    if (styles_.size() == 1) Refuse("an element that is not open");
    styles_.pop_back();
  }

  ShapeStyle TakeStyle(Element& element, ShapeStyle style) const {
    if (const auto fill = element.Take("fill")) style.Fill = ParsePaint(*fill);
    if (const auto stroke = element.Take("stroke")) style.Outline = ParsePaint(*stroke);
    style.OutlineWidth = element.TakeNumber("stroke-width", style.OutlineWidth);
    // Opacity multiplies down the tree, while fill, outline and width replace the inherited value:
    // 0.5 inside 0.5 gives 0.25.
    style.Opacity *= element.TakeNumber("opacity", 1);
    element.TakeChoice("stroke-linecap", {"butt", "round", "square"}, style.Cap);
    element.TakeChoice("stroke-linejoin", {"miter", "round", "bevel"}, style.Join);
    element.TakeChoice("fill-rule", {"nonzero", "evenodd"}, style.FillRule);
    ApplyTransform(style.Transform, element.Take("transform").value_or(""));
    return style;
  }

  Paint ParsePaint(std::string_view text) const {
    if (text == "none") return {};
    if (text == "currentColor") return {Paint::Source::Tint};
    const auto gradient = gradients_.find(text);
    // Copies the gradient as it is now, so it and its stops must come before the shapes that use
    // it. An unknown reference goes on to ParseColour, which refuses it.
    return gradient != gradients_.end() ? gradient->second : Paint{Paint::Source::Plain, ParseColour(text)};
  }

  Drawing drawing_;
  std::vector<ShapeStyle> styles_{{}};
  std::map<std::string, Paint, std::less<>> gradients_;
  Paint* gradient_ = nullptr;
};

}  // namespace

Drawing ParseSvg(std::string_view svg) { return SvgParser().Parse(svg); }

}  // namespace orvane
