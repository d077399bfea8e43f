/*
 * Reads a whole file, passes its bytes to the decoder if there is one, and stretches the resulting
 * bitmap onto a canvas.
 */
#include "display/image_file.h"

#include "platform/canvas.h"
#include "platform/files.h"

namespace orvane {

bool ImageFile::Load(const std::string& path) {
  // Emptied first, so a failed read cannot leave the old picture showing.
  picture_ = {};
  const auto bytes = ReadWholeFile(path);
  if (!bytes) return false;
  if (decoder_) picture_ = decoder_(*bytes);
  return true;
}

void ImageFile::Draw(Canvas& canvas, Point corner, std::optional<Size> size) const {
  canvas.StretchBitmap(Rect::At(corner, size.value_or(Extent())), picture_, picture_.Area());
}

}  // namespace orvane
