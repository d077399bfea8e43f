#include "geodata/topology/quadtree_index.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/binary.h"
#include "platform/files.h"

namespace orvane {
namespace {

constexpr std::string_view kSignature = "SQT\1\1";  // Little-endian, version 1.
constexpr std::size_t kHeaderSize = 16;
constexpr std::size_t kShapeCountOffset = 8;
constexpr std::size_t kNodeHeaderSize = 40;
constexpr std::size_t kNumberSize = 4;
constexpr int kDeepestNode = 32;
constexpr std::uint32_t kMostChildren = 4;

/// A node holds: the size of all its children, its bounds, its shapes with their count, the count of its children,
/// and then the children themselves.
class IndexSearch {
 public:
  IndexSearch(const File& file, const ScreenBounds& area, int shape_count)
      : file_(file), area_(area), shape_count_(shape_count) {}

  bool Run() {
    const std::string bytes = Take(kHeaderSize);
    BinaryReader header(bytes);
    header.Seek(kShapeCountOffset);
    return bytes.starts_with(kSignature) && header.U32() == shape_count_ && VisitNode(0);
  }

  std::vector<int> Found;

 private:
  std::string Take(std::size_t size) {
    std::string bytes(size, '\0');
    bytes.resize(file_.ReadAt(offset_, bytes.data(), size));
    offset_ += size;
    return bytes;
  }

  bool VisitNode(int depth) {
    const std::string header_bytes = Take(kNodeHeaderSize);
    BinaryReader header(header_bytes);
    const std::uint64_t size_of_children = header.U32();
    const ScreenBounds bounds{header.F64(), header.F64(), header.F64(), header.F64()};
    const std::size_t count = header.U32();
    if (!header.Ok() || count > shape_count_ || depth > kDeepestNode) return false;

    const std::size_t body_size = (count + 1) * kNumberSize;
    if (!BoundsOverlap(bounds, area_)) {
      offset_ += body_size + size_of_children;
      return true;
    }
    const std::string body_bytes = Take(body_size);
    BinaryReader body(body_bytes);
    for (std::size_t taken = 0; taken < count; ++taken) {
      const std::uint32_t shape = body.U32();
      if (shape >= shape_count_) return false;
      Found.push_back(static_cast<int>(shape));
    }
    const std::uint32_t children = body.U32();
    if (!body.Ok() || children > kMostChildren) return false;
    for (std::uint32_t child = 0; child < children; ++child) {
      if (!VisitNode(depth + 1)) return false;
    }
    return true;
  }

  const File& file_;
  const ScreenBounds area_;
  const std::uint32_t shape_count_;
  std::uint64_t offset_ = 0;
};

}  // namespace

std::optional<std::vector<int>> SearchQuadtreeIndex(std::string_view path, const ScreenBounds& area, int shape_count) {
  const auto file = File::Open(path);
  if (!file) return std::nullopt;
  IndexSearch search(*file, area, shape_count);
  if (!search.Run()) return std::nullopt;
  std::vector<int>& found = search.Found;
  std::ranges::sort(found);
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return std::move(found);
}

}  // namespace orvane
