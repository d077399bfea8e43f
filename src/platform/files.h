#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Paths are UTF-8 and may use either slash. Nothing here throws.

namespace orvane {

/// The path as the operating system wants it. Only code that hands a path to a library needs this.
std::string NativePath(std::string_view path);

/// The same for every way to one file or folder: absolute, with symbolic links resolved. Empty when it is missing.
std::string CanonicalPath(std::string_view path);

/// The two parts with one separator between them.
std::string JoinPath(std::string_view folder, std::string_view name);

/// An open file. Writes are not buffered, so they survive a crash; after Sync they survive a power cut.
class File {
 public:
  enum class Mode {
    Read,
    Append,   ///< Created when missing.
    Rewrite,  ///< Created or emptied.
  };

  static std::optional<File> Open(std::string_view path, Mode mode = Mode::Read);

  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  ~File();

  /// The number of bytes read, which is short only at the end of the file or on an error.
  std::size_t Read(void* buffer, std::size_t size);
  /// Leaves the position alone, so several threads may call it at once.
  std::size_t ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const;
  bool Seek(std::uint64_t offset);
  std::uint64_t Tell() const;
  std::uint64_t Size() const;

  /// False unless every byte was written.
  bool Write(std::string_view bytes);
  bool Truncate(std::uint64_t size);
  bool Sync();

 private:
  explicit File(int descriptor) : descriptor_(descriptor) {}

  int descriptor_;
};

/// What is read whole is text or a small record. No real one comes near this, and one that is longer would take the
/// memory that the program flies with, so it is refused as though it could not be read.
constexpr std::uint64_t kLargestFileReadWhole = 50 << 20;

/// The bytes of a plain file; nothing when it is longer than `limit`. For text, or for a member of an archive, see
/// core/archive.h.
std::optional<std::string> ReadWholeFile(std::string_view path, std::uint64_t limit = kLargestFileReadWhole);

/// Creates or replaces a file. A failure or a power cut leaves the old content or the new, never a part.
bool ReplaceFile(std::string_view path, std::string_view bytes);

/// Creates the file when it is missing.
bool AppendToFile(std::string_view path, std::string_view bytes);

/// Whether this is a file that can be opened for reading.
bool FileExists(std::string_view path);
bool FolderExists(std::string_view path);

/// Fails, and changes nothing, when `to` exists.
bool RenameFile(std::string_view from, std::string_view to);
bool RemoveFile(std::string_view path);

/// Makes the folder and any missing parents. True when it exists afterwards.
bool MakeFolders(std::string_view path);
/// The same for the folder that is to hold this file.
bool MakeParentFolders(std::string_view path);

struct FolderEntry {
  std::string Name;
  bool IsFolder = false;
  std::uint64_t Size = 0;
  std::int64_t ModifiedTime = 0;  ///< Seconds since 1970 UTC.
};

/// Sorted by name, without "." and "..". Empty when the folder cannot be read.
std::vector<FolderEntry> ListFolder(std::string_view path);

/// What the user may still write on the disk that holds `path`; nothing when that cannot be measured.
std::optional<std::uint64_t> GetFreeDiskSpaceKb(std::string_view path);

}  // namespace orvane
