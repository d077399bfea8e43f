#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/bitmap.h"

namespace orvane {

class Canvas;

/// A picture from a file. Orvane comes with no decoder, so unless one is given there is never anything to draw.
class ImageFile {
 public:
  /// Gives an empty bitmap for bytes that it does not understand.
  using Decoder = Bitmap (*)(std::string_view bytes);

  explicit ImageFile(Decoder decoder = nullptr) : decoder_(decoder) {}

  /// Drops the picture that it held. True when the file can be opened and read, whatever it holds.
  bool Load(const std::string& path);
  Size Extent() const { return picture_.Extent(); }
  /// At its own size, or stretched to the one that is given.
  void Draw(Canvas& canvas, Point corner, std::optional<Size> size = {}) const;

 private:
  Decoder decoder_;
  Bitmap picture_;
};

}  // namespace orvane
