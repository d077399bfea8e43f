#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Paths are UTF-8 and may use either slash. Nothing here throws.

namespace orvane {

/// The path as the operating system wants it. Only code that hands a path to a library needs this.
std::string NativePath(std::string_view path);

/// The same for every way to one file or folder: absolute, with symbolic links resolved. Empty when it is missing.
std::string CanonicalPath(std::string_view path);

/// The two parts with one separator between them.
std::string JoinPath(std::string_view folder, std::string_view name);

/// Where a write to `path` would land, links resolved, when that is inside `folder`: nothing when a link on the way
/// leads out of it, or leads nowhere yet, since a write would then create what it names. The file need not exist; the
/// folder that is to hold it must.
std::optional<std::string> ResolveInside(std::string_view folder, std::string_view path);

class FileLayer;

/// An open file. Writes are not buffered, so they survive a crash; after Sync they survive a power cut.
class File {
 public:
  enum class Mode {
    Read,
    Append,   ///< Created when missing.
    Rewrite,  ///< Created or emptied.
  };

  /// Through the plain file layer.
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

  /// Whether the path names this very file now: false once it has been deleted or replaced, or has gone with its
  /// folder.
  bool IsNamedBy(std::string_view path) const;

 private:
  friend class FileLayer;
  File(int descriptor, FileLayer& layer, std::string path)
      : descriptor_(descriptor), layer_(&layer), path_(std::move(path)) {}

  int descriptor_;
  FileLayer* layer_;
  std::string path_;
};

/// The way by which the program writes the files that must outlast it: the flight logs, the persist file, the
/// settings key. The plain layer is the operating system's; a test puts in one that keeps only what had reached the
/// disk when it cuts the power. Thread-safe.
class FileLayer {
 public:
  virtual ~FileLayer() = default;

  std::optional<File> Open(std::string_view path, File::Mode mode = File::Mode::Read);
  /// Creates or replaces a file. A failure or a power cut leaves the old content or the new, never a part.
  bool ReplaceFile(std::string_view path, std::string_view bytes);
  /// Fails, and changes nothing, when `to` exists. The new name outlasts a power cut.
  bool RenameFile(std::string_view from, std::string_view to);
  bool RemoveFile(std::string_view path);
  /// The names in the folder that holds the file, as they are now, outlast a power cut.
  void SyncFolderOf(std::string_view path);

 protected:
  // What has reached the file system, for a layer that follows it. Paths are as the operating system takes them.

  /// Just before the file is opened for writing, renamed, replaced or removed.
  virtual void Touching(const std::string& /*path*/) {}
  /// The first `size` bytes of the file are on the disk.
  virtual void Synced(const std::string& /*path*/, std::uint64_t /*size*/) {}
  virtual void Renamed(const std::string& /*from*/, const std::string& /*to*/) {}
  virtual void Removed(const std::string& /*path*/) {}
  /// The names in the folder are on the disk.
  virtual void FolderSynced(const std::string& /*folder*/) {}

 private:
  friend class File;
};

/// The operating system's files, as they are. It keeps nothing.
FileLayer& PlainFiles();

/// What is read whole is text or a small record. No real one comes near this, and one that is longer would take the
/// memory that the program flies with, so it is refused as though it could not be read.
constexpr std::uint64_t kLargestFileReadWhole = 50 << 20;

/// What the records read from a file of this size may take in memory, so that no file takes more than twice its size:
/// one of records far smaller than real ones (a one-letter waypoint, a tiny circle of airspace) is read only that far,
/// and the reader says so. `set_aside` is what the reading itself holds meanwhile. Never less than 16 MiB, so that no
/// real file is cut.
std::uint64_t MemoryForRecords(std::uint64_t file_bytes, std::uint64_t set_aside);

/// The bytes of a plain file; nothing when it is longer than `limit`. For text, or for a member of an archive, see
/// util/archive.h.
std::optional<std::string> ReadWholeFile(std::string_view path, std::uint64_t limit = kLargestFileReadWhole);

/// Through the plain file layer, as are RenameFile and RemoveFile.
bool ReplaceFile(std::string_view path, std::string_view bytes);

/// Creates the file when it is missing.
bool AppendToFile(std::string_view path, std::string_view bytes);

/// Whether this is a file that can be opened for reading.
bool FileExists(std::string_view path);
bool FolderExists(std::string_view path);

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
