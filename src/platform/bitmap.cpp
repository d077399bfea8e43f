/*
 * Holds pictures as rows of 32-bit premultiplied pixels, and lends them to Cairo without copying.
 * Areas given to Count and Cropped are first cut to the picture, whereas SurfaceOver takes its
 * part as given.
 */
#include "platform/bitmap.h"

#include <algorithm>

#include "platform/cairo_handles.h"
#include "platform/files.h"

namespace orvane {

Bitmap::Bitmap(Size size, Colour fill) {
  // A size of 5 by 0 leaves the bitmap just as the default constructor does, without pixels.
  if (size.Width <= 0 || size.Height <= 0) return;
  size_ = size;
  pixels_.assign(Offset(size.Height), ToPixel(fill));
}

Bitmap Bitmap::SeeThrough(Size size) {
  Bitmap bitmap(size);
  bitmap.opaque_ = false;
  std::ranges::fill(bitmap.pixels_, 0);
  return bitmap;
}

int Bitmap::Count(Colour colour, Rect area) const {
  area = area.Intersection(Area());
  if (area.IsEmpty()) return 0;
  int count = 0;
  for (int y = area.Top; y < area.Bottom; ++y) {
    // Compares whole pixels with an opaque one, so a partly see-through pixel is not counted.
    count += static_cast<int>(std::ranges::count(Row(y).subspan(area.Left, area.Width()), ToPixel(colour)));
  }
  return count;
}

Bitmap Bitmap::Cropped(Rect area) const {
  area = area.Intersection(Area());
  Bitmap part(area.Extent());
  part.opaque_ = opaque_;
  for (int y = 0; y < part.Height(); ++y) {
    std::ranges::copy(Row(area.Top + y).subspan(area.Left, area.Width()), part.Row(y).begin());
  }
  return part;
}

bool Bitmap::SavePng(const std::string& path) const {
  // Encoded in memory, so that no other thread waits for the disk.
  std::string png;
  const auto append = [](void* closure, const unsigned char* bytes, unsigned int size) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(bytes), size);
    return CAIRO_STATUS_SUCCESS;
  };
  NoteRead(PixelsOf(*this));
  if (cairo_surface_write_to_png_stream(SurfaceOver(*this, Area()).get(), append, &png) != CAIRO_STATUS_SUCCESS) {
    return false;
  }
  return ReplaceFile(path, png);
}

CairoHandle<cairo_surface_t> SurfaceOver(const Bitmap& bitmap, Rect part) {
  // An empty part may have no first pixel to point at.
  if (part.IsEmpty()) return CairoHandle<cairo_surface_t>(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0));
  // Cairo wants a writable pointer, and keeps it: the bitmap must outlive the surface.
  auto* first = const_cast<Bitmap::Pixel*>(&bitmap.Row(part.Top)[part.Left]);
  // The step is the whole bitmap's row: 400 bytes at 100 pixels wide, even for a part 10 wide.
  const int stride = bitmap.Width() * static_cast<int>(sizeof(Bitmap::Pixel));
  return CairoHandle<cairo_surface_t>(cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(first), CAIRO_FORMAT_ARGB32, part.Width(), part.Height(), stride));
}

}  // namespace orvane
