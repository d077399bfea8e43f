#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orvane {

/// Builds a zip archive in memory. The same members always give the same bytes.
class ZipWriter {
 public:
  enum class Method { Stored = 0, Deflated = 8 };

  ZipWriter& Add(std::string_view name, std::string_view content, Method method = Method::Deflated);
  /// The archive with the members added so far.
  std::string Bytes() const;

 private:
  std::string members_;
  std::string directory_;
  std::uint16_t count_ = 0;
};

}  // namespace orvane
