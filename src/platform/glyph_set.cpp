/*
 * Finds an installed face through Fontconfig, works out how it fills a character cell, and
 * measures and rasterises its letters with Cairo. FindTypeface makes the face, GlyphSetOf hands
 * out its set for one cell height, and the set learns a letter's advance when it is first met and
 * its coverage when it is first set in a line. Measuring, fitting and setting take characters
 * through the same TakeGlyph, so their widths agree. Each set guards its letters with its own
 * mutex, while the face guards its table of sets with another.
 */
#include "platform/glyph_set.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>

namespace orvane {

struct Typeface {
  CairoHandle<cairo_font_face_t> Face;
  // Chooses only how strongly outlines are hinted; edges are smoothed in grey either way.
  bool AntiAliased = true;
  // In ems.
  double Cell = 1;
  double Descent = 0;
  // Widens or narrows the letters without changing their height.
  double Stretch = 1;
  mutable PrivateMutex SizesMutex{"typeface sizes"};
  /// By cell height.
  mutable std::map<int, std::unique_ptr<const GlyphSet>> Sizes GUARDED_BY(SizesMutex);
};

namespace {

constexpr char kStandInFace[] = "DejaVu Sans Condensed";
constexpr char kStandInFixedFace[] = "DejaVu Sans Mono";
constexpr int kBoldWeight = 600;

// Every layout is measured for Tahoma, whose letters are smaller in their cell, and whose regular ones are narrower.
constexpr double kTahomaCell = 1.207;  // ems
constexpr double kTahomaStretch = 0.96;

using FontPattern = std::unique_ptr<FcPattern, decltype([](FcPattern* pattern) { FcPatternDestroy(pattern); })>;

const FcChar8* FcText(const char* text) { return reinterpret_cast<const FcChar8*>(text); }

// Fontconfig answers with the nearest font it has, whatever its family, so the caller must check
// the name. Both substitutions have to come before the match, which relies on the values they fill
// in.
FontPattern BestMatch(const char* family, const FontDescription& description) {
  const FontPattern wanted(FcPatternCreate());
  FcPatternAddString(wanted.get(), FC_FAMILY, FcText(family));
  FcPatternAddInteger(wanted.get(), FC_WEIGHT, description.Weight >= kBoldWeight ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(wanted.get(), FC_SLANT, description.Italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());
  FcResult result;
  return FontPattern(FcFontMatch(nullptr, wanted.get(), &result));
}

bool BelongsTo(const FcPattern* font, const char* family) {
  FcChar8* name;
  // One font may carry several family names, so each is compared; a null font belongs to no
  // family.
  for (int i = 0; font && FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (FcStrCmpIgnoreCase(name, FcText(family)) == 0) return true;
  }
  return false;
}

/// Leaves out the user's rendering preferences: coloured fringes are wrong in a bitmap that is copied about.
CairoHandle<cairo_font_face_t> OpenFace(FcPattern* font) {
  FcObjectSet* properties = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
  const FontPattern file(font ? FcPatternFilter(font, properties) : FcPatternCreate());
  FcObjectSetDestroy(properties);
  return CairoHandle<cairo_font_face_t>(cairo_ft_font_face_create_for_pattern(file.get()));
}

CairoHandle<cairo_scaled_font_t> Scale(const Typeface& face, double em) {
  const CairoHandle<cairo_font_options_t> options(cairo_font_options_create());
  cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options.get(), face.AntiAliased ? CAIRO_HINT_STYLE_SLIGHT : CAIRO_HINT_STYLE_FULL);
  // Advances stay fractional here, and TakeGlyph rounds them.
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  cairo_matrix_t size, identity;
  cairo_matrix_init_scale(&size, em * face.Stretch, em);
  cairo_matrix_init_identity(&identity);
  return CairoHandle<cairo_scaled_font_t>(cairo_scaled_font_create(face.Face.get(), &size, &identity, options.get()));
}

// The text must not be empty. The bytes C3 A9 have a lead with two leading ones, so 0xC3 & 0x1F
// gives 3, and 3 << 6 | 0x29 gives U+00E9.
char32_t TakeCharacter(std::string_view& text) {
  constexpr char32_t kReplacement = 0xFFFD;
  const auto lead = static_cast<unsigned char>(text.front());
  text.remove_prefix(1);
  const int length = std::countl_one(lead);
  if (length == 0) return lead;
  // A single leading one marks a continuation byte that has no lead before it.
  if (length == 1 || length > 4) return kReplacement;
  char32_t character = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    // The offending byte stays in the text and is read as the start of the next character.
    if (text.empty() || (text.front() & 0xC0) != 0x80) return kReplacement;
    character = character << 6 | (text.front() & 0x3F);
    text.remove_prefix(1);
  }
  return character;
}

}  // namespace

std::shared_ptr<const Typeface> FindTypeface(const FontDescription& description) {
  FontPattern font = BestMatch(description.Face.c_str(), description);
  const bool installed = BelongsTo(font.get(), description.Face.c_str());
  if (!installed) font = BestMatch(description.FixedPitch ? kStandInFixedFace : kStandInFace, description);

  auto face = std::make_shared<Typeface>();
  face->Face = OpenFace(font.get());
  face->AntiAliased = description.AntiAliased;

  // Measured at 100 units to the em: an ascent of 93 and a descent of 24 give a cell of 1.17 ems
  // and a descent of 0.24.
  constexpr double kProbeEm = 100;
  cairo_font_extents_t extents;
  cairo_scaled_font_extents(Scale(*face, kProbeEm).get(), &extents);
  // Without a usable ascent the cell stays 1 em, so that GlyphSet never divides by zero here.
  if (extents.ascent > 0) face->Cell = (extents.ascent + extents.descent) / kProbeEm;
  face->Descent = extents.descent / kProbeEm;

  if (!installed && !description.FixedPitch) {
    face->Cell = kTahomaCell;
    if (description.Weight < kBoldWeight) face->Stretch = kTahomaStretch;
  }
  return face;
}

std::shared_ptr<const GlyphSet> GlyphSetOf(const std::shared_ptr<const Typeface>& face, int cell_height) {
  // Clamped before the lookup, so that 0 and negative heights share the set for 1.
  const int height = std::max(cell_height, 1);
  ScopedLock lock(face->SizesMutex);
  std::unique_ptr<const GlyphSet>& set = face->Sizes[height];
  // Built under SizesMutex, which has the same rank as a set's own mutex, so the constructor must
  // not take a lock.
  if (!set) set = std::make_unique<const GlyphSet>(*face, height);
  // Points at the set but counts references to the face. The set refers back to the face by plain
  // reference, so no cycle keeps either alive.
  return std::shared_ptr<const GlyphSet>(face, set.get());
}

GlyphSet::GlyphSet(const Typeface& face, int cell_height) : face_(face) {
  const int height = std::max(cell_height, 1);
  const double em = height / face_.Cell;
  // The ascent is what the rounded descent leaves, so the two add up to the height exactly. With a
  // height of 24, a cell of 1.2 and a descent of 0.24, the em is 20, the descent 5, the ascent 19
  // and the capital height 16.
  const int ascent = height - static_cast<int>(std::lround(em * face_.Descent));
  font_ = Scale(face_, em);
  heights_ = {height, ascent, ascent - height / 10 - 1};
}

// The text must not be empty. The reference stays valid as more letters are learnt, since an
// unordered_map does not move its elements when it grows.
GlyphSet::Glyph& GlyphSet::TakeGlyph(std::string_view& text) const {
  const char32_t character = TakeCharacter(text);
  // Control characters take no room and show nothing.
  if (character < U' ' && character != U'\t') return known_[0];
  const auto [entry, is_new] = known_.try_emplace(character);
  Glyph& glyph = entry->second;
  if (!is_new) return glyph;

  // The lookup fails only on a machine without any font.
  if (FT_Face face = cairo_ft_scaled_font_lock_face(font_.get())) {
    const cairo_glyph_t probe{FT_Get_Char_Index(face, character == U'\t' ? U' ' : character), 0, 0};
    cairo_ft_scaled_font_unlock_face(font_.get());
    cairo_text_extents_t extents;
    cairo_scaled_font_glyph_extents(font_.get(), &probe, 1, &extents);
    glyph.Index = probe.index;
    // Rounded letter by letter, so that a line's width is a plain sum of whole pixels.
    glyph.Advance = static_cast<int>(std::lround(extents.x_advance));
  }
  // A tab is a blank.
  glyph.Rendered = character == U'\t';
  return glyph;
}

// Draws the letter on a scratch surface with a margin around it, then cuts out the pixels it
// touched. Null means that nothing was covered or that drawing failed.
std::unique_ptr<const GlyphSet::Coverage> GlyphSet::Render(unsigned long index) const {
  cairo_glyph_t glyph{index, 0, 0};
  cairo_text_extents_t extents;
  cairo_scaled_font_glyph_extents(font_.get(), &glyph, 1, &extents);
  if (!(extents.width > 0 && extents.height > 0)) return nullptr;

  // Hinting and smoothing may reach past the outline's box; a margin that is touched is made wider.
  for (int margin = 2;; margin *= 4) {
    const int left = static_cast<int>(std::floor(extents.x_bearing)) - margin;
    const int top = static_cast<int>(std::floor(extents.y_bearing)) - margin;
    const int width = static_cast<int>(std::ceil(extents.x_bearing + extents.width)) + margin - left;
    const int height = static_cast<int>(std::ceil(extents.y_bearing + extents.height)) + margin - top;
    const CairoHandle<cairo_surface_t> surface(cairo_image_surface_create(CAIRO_FORMAT_A8, width, height));
    const CairoHandle<cairo_t> context(cairo_create(surface.get()));
    cairo_set_scaled_font(context.get(), font_.get());
    // Puts the pen on a whole pixel of the surface. With a bearing of 1.3 and a margin of 2, left
    // is -1 and the pen stands at x = 1.
    glyph.x = -left, glyph.y = -top;
    cairo_show_glyphs(context.get(), &glyph, 1);
    cairo_surface_flush(surface.get());
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;

    const unsigned char* const data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    Rect covered;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if (data[y * stride + x] != 0) covered = covered.Union(Rect::At({x, y}, {1, 1}));
      }
    }
    if (covered.IsEmpty()) return nullptr;
    const bool touches_margin =
        covered.Left == 0 || covered.Top == 0 || covered.Right == width || covered.Bottom == height;
    // Margins run 2, 8, 32 and 128; the last is accepted even if touched, which ends the loop.
    if (touches_margin && margin < 128) continue;

    auto coverage = std::make_unique<Coverage>();
    // Turns surface coordinates back into distances from the pen.
    coverage->Corner = Point{left, top} + covered.TopLeft();
    coverage->Extent = covered.Extent();
    coverage->Values.reserve(static_cast<std::size_t>(covered.Width()) * covered.Height());
    for (int y = covered.Top; y < covered.Bottom; ++y) {
      const unsigned char* const row = data + y * stride;
      coverage->Values.insert(coverage->Values.end(), row + covered.Left, row + covered.Right);
    }
    return coverage;
  }
}

void GlyphSet::Set(std::string_view text, Line& line) const {
  ScopedLock lock(mutex_);
  line.Letters.clear();
  line.Width = 0;
  while (!text.empty()) {
    Glyph& glyph = TakeGlyph(text);
    // Skips control characters, which share the entry with index 0 and no advance. A character the
    // face lacks also has index 0, but is kept if that glyph has an advance.
    if (glyph.Index == 0 && glyph.Advance == 0) continue;
    // Marked as rendered even when the result is null, so that blank letters are not tried again.
    if (!glyph.Rendered) glyph.Ink = Render(glyph.Index), glyph.Rendered = true;
    line.Letters.push_back({glyph.Index, line.Width, glyph.Ink.get()});
    line.Width += glyph.Advance;
  }
}

int GlyphSet::Width(std::string_view text) const {
  ScopedLock lock(mutex_);
  int width = 0;
  while (!text.empty()) width += TakeGlyph(text).Advance;
  return width;
}

std::size_t GlyphSet::Fit(std::string_view text, int width) const {
  ScopedLock lock(mutex_);
  std::size_t length = 0;
  // The length is brought up to date only after a letter has been accepted. With advances of 6 and
  // a width of 13, the third letter leaves -5 and the result covers two; with a width of 4, the
  // first is still taken.
  for (std::string_view rest = text; !rest.empty(); length = text.size() - rest.size()) {
    width -= TakeGlyph(rest).Advance;
    if (width < 0 && length > 0) break;
  }
  return length;
}

}  // namespace orvane
