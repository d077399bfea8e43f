/*
 * Wraps the POSIX file calls and reports failure through return values. FileLayer calls its hooks
 * around the work: Touching ahead of a change, and Synced, Renamed, Removed or FolderSynced once a
 * step has succeeded, so that a derived layer can follow what reaches the disk. The free functions
 * that open, replace, rename or remove go through the plain layer, while folders are made and
 * listed directly. A File owns its descriptor but merely points to its layer, so the layer must
 * outlive it.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/lock_order.h"

namespace orvane {
namespace {

// The umask of the process takes bits away from both modes: with 022, files get 0644 and folders
// 0755.
constexpr mode_t kFileMode = 0666;
constexpr mode_t kFolderMode = 0777;

// Follows symbolic links, so a link that leads nowhere gives nothing.
std::optional<struct stat> StatusOf(std::string_view path) {
  struct stat status;
  if (stat(NativePath(path).c_str(), &status) != 0) return std::nullopt;
  return status;
}

std::string ParentOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  // At least one character is kept, so the parent of "/a" is "/" and not an empty path.
  return path.substr(0, std::max<std::size_t>(slash, 1));
}

// Keeps the path as given when it cannot be resolved, as for a file that is yet to be created.
std::string FollowLinks(const std::string& path) {
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) ? resolved : path;
}

}  // namespace

std::string NativePath(std::string_view path) {
  std::string native(path);
  std::replace(native.begin(), native.end(), '\\', '/');
  return native;
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  if (folder.empty() || name.empty()) return std::string(folder.empty() ? name : folder);
  while (folder.ends_with('/') || folder.ends_with('\\')) folder.remove_suffix(1);
  while (name.starts_with('/') || name.starts_with('\\')) name.remove_prefix(1);
  // A folder of "/" has been stripped to nothing by now, so "/" and "a" still give "/a".
  return std::string(folder).append("/").append(name);
}

std::optional<std::string> ResolveInside(std::string_view folder, std::string_view path) {
  std::string root = CanonicalPath(folder);
  const std::string native = NativePath(path);
  // Without a slash, rfind gives npos, and adding 1 wraps it to 0: the whole path is then the
  // name.
  const std::string name = native.substr(native.rfind('/') + 1);
  const std::string parent = CanonicalPath(ParentOf(native));
  if (root.empty() || parent.empty() || name.empty() || name == "." || name == "..") return std::nullopt;

  std::string real = JoinPath(parent, name);
  struct stat status;
  // The parent is already resolved, so the last part is the one place where a link can remain. If
  // it leads nowhere, CanonicalPath gives an empty string, which fails the prefix test below.
  if (lstat(real.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) real = CanonicalPath(real);
  // With the slash at the end, "/data/maps2/x" does not pass as being inside "/data/maps".
  if (!root.ends_with('/')) root += '/';
  if (!real.starts_with(root)) return std::nullopt;
  return real;
}

std::optional<File> File::Open(std::string_view path, Mode mode) { return PlainFiles().Open(path, mode); }

// The source is left with -1, so its destructor closes nothing.
File::File(File&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), layer_(other.layer_), path_(std::move(other.path_)) {}

// The descriptor held so far goes to the other object, and is closed when that one is destroyed.
File& File::operator=(File&& other) noexcept {
  std::swap(descriptor_, other.descriptor_);
  std::swap(layer_, other.layer_);
  std::swap(path_, other.path_);
  return *this;
}

File::~File() {
  if (descriptor_ >= 0) close(descriptor_);
}

// Reads at the current position and then moves it on, in separate steps, so threads that share a
// file should use ReadAt.
std::size_t File::Read(void* buffer, std::size_t size) {
  const std::uint64_t start = Tell();
  const std::size_t count = ReadAt(start, buffer, size);
  Seek(start + count);
  return count;
}

std::size_t File::ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const {
  lock_order::BeforeFileWork("reading", path_);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t count = pread(descriptor_, static_cast<char*>(buffer) + done, size - done, offset + done);
    if (count < 0 && errno == EINTR) continue;
    // Zero is the end of the file and a negative count an error; both end the read with what has
    // arrived.
    if (count <= 0) break;
    done += count;
  }
  return done;
}

bool File::Seek(std::uint64_t offset) { return lseek(descriptor_, offset, SEEK_SET) >= 0; }

std::uint64_t File::Tell() const { return std::max<off_t>(lseek(descriptor_, 0, SEEK_CUR), 0); }

std::uint64_t File::Size() const {
  struct stat status;
  return fstat(descriptor_, &status) == 0 ? status.st_size : 0;
}

bool File::Write(std::string_view bytes) {
  lock_order::BeforeFileWork("writing", path_);
  while (!bytes.empty()) {
    const ssize_t count = write(descriptor_, bytes.data(), bytes.size());
    // A signal that interrupts the call before any byte is written is no failure. A short count is
    // none either: the loop goes on with the rest.
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    bytes.remove_prefix(count);
  }
  return true;
}

bool File::Truncate(std::uint64_t size) {
  lock_order::BeforeFileWork("cutting", path_);
  // Cutting does not move the position, and a later write beyond the end would leave a gap of
  // zeros. At position 100, a cut to 40 moves it to 40; growing the file to 200 leaves it at 100.
  return ftruncate(descriptor_, size) == 0 && Seek(std::min(Tell(), size));
}

bool File::IsNamedBy(std::string_view path) const {
  struct stat own;
  const auto named = StatusOf(path);
  // Inode numbers are unique within one file system, so the device has to match too.
  return named && fstat(descriptor_, &own) == 0 && own.st_dev == named->st_dev && own.st_ino == named->st_ino;
}

bool File::Sync() {
  lock_order::BeforeFileWork("syncing", path_);
  // Measured before the sync, so bytes that are added while it runs are not reported as being on
  // the disk.
  const std::uint64_t size = Size();
  if (fsync(descriptor_) != 0) return false;
  layer_->Synced(path_, size);
  return true;
}

std::optional<File> FileLayer::Open(std::string_view path, File::Mode mode) {
  using Mode = File::Mode;
  const std::string native = NativePath(path);
  lock_order::BeforeFileWork("opening", native);
  const int access = mode == Mode::Read ? O_RDONLY : O_WRONLY | O_CREAT | (mode == Mode::Append ? O_APPEND : O_TRUNC);
  // Must come before open, which itself creates or empties the file.
  if (mode != Mode::Read) Touching(native);
  // Without O_NONBLOCK, a path that names a pipe would hang the caller.
  File file(open(native.c_str(), access | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, kFileMode), *this, native);
  struct stat status;
  if (file.descriptor_ < 0 || fstat(file.descriptor_, &status) != 0) return std::nullopt;
  // Opening a folder or a pipe for reading can succeed, so the kind is checked here. The File
  // already owns the descriptor and closes it on return.
  if (mode == Mode::Read && !S_ISREG(status.st_mode)) return std::nullopt;
  return file;
}

// Writes a draft beside the target, syncs it and renames it over the target. Until the rename, the
// old content is untouched.
bool FileLayer::ReplaceFile(std::string_view path, std::string_view bytes) {
  if (path.empty()) return false;
  // Renaming onto a link would replace the link itself. Resolving it first also puts the draft in
  // the folder of the real file, and so normally on the same file system, which rename requires.
  const std::string target = FollowLinks(NativePath(path));
  const auto old = StatusOf(target);
  // Rename asks for write permission on the folder, not on the file, so a read-only file has to be
  // refused here.
  if (old && (!S_ISREG(old->st_mode) || access(target.c_str(), W_OK) != 0)) return false;

  // The thread id keeps threads that replace the same file at once from sharing a draft.
  const std::string draft = target + ".new" + std::to_string(gettid());
  auto file = Open(draft, File::Mode::Rewrite);
  // The sync has to precede the rename, or after a power cut the new name could stand for
  // incomplete content.
  const bool written = file && file->Write(bytes) && file->Sync();
  file.reset();
  if (written && old) chmod(draft.c_str(), old->st_mode & ACCESSPERMS);
  if (written) Touching(target);
  if (!written || rename(draft.c_str(), target.c_str()) != 0) {
    RemoveFile(draft);
    return false;
  }
  // Reported before the folder is synced, so a layer knows of the new name when FolderSynced
  // arrives.
  Renamed(draft, target);
  SyncFolderOf(target);
  return true;
}

bool FileLayer::RenameFile(std::string_view from, std::string_view to) {
  const std::string source = NativePath(from);
  const std::string target = NativePath(to);
  lock_order::BeforeFileWork("renaming", source);
  Touching(source);
  Touching(target);
  // With this flag the kernel refuses an existing target in the same step as the rename.
  if (renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
    // Some file systems cannot make the check part of the rename.
    const bool unsupported = errno == EINVAL || errno == ENOSYS;
    if (!unsupported || StatusOf(target) || rename(source.c_str(), target.c_str()) != 0) return false;
  }
  Renamed(source, target);
  SyncFolderOf(target);
  return true;
}

bool FileLayer::RemoveFile(std::string_view path) {
  const std::string native = NativePath(path);
  lock_order::BeforeFileWork("removing", native);
  Touching(native);
  if (unlink(native.c_str()) != 0) return false;
  Removed(native);
  return true;
}

// A new name survives a power cut only once its folder has been synced.
void FileLayer::SyncFolderOf(std::string_view path) {
  const std::string folder_path = ParentOf(NativePath(path));
  lock_order::BeforeFileWork("syncing", folder_path);
  const int folder = open(folder_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;
  if (fsync(folder) == 0) FolderSynced(folder_path);
  close(folder);
}

FileLayer& PlainFiles() {
  // Stateless: it only hands each call on to the operating system.
  static FileLayer plain;
  return plain;
}

std::uint64_t MemoryForRecords(std::uint64_t file_bytes, std::uint64_t set_aside) {
  constexpr std::uint64_t kLeastMemoryForRecords = 16 << 20;
  const std::uint64_t twice = 2 * file_bytes;
  // The comparison avoids an unsigned wrap when more is set aside than twice the file. 100 MiB
  // with 30 set aside gives 170 MiB; 5 MiB with 4 set aside would give 6, and is raised to 16.
  return std::max(twice > set_aside ? twice - set_aside : 0, kLeastMemoryForRecords);
}

std::optional<std::string> ReadWholeFile(std::string_view path, std::uint64_t limit) {
  const auto file = File::Open(path);
  if (!file || file->Size() > limit) return std::nullopt;
  std::string bytes(file->Size(), '\0');
  // A file that has shrunk since it was measured gives a short count, and is refused rather than
  // returned with zeros at its end.
  if (file->ReadAt(0, bytes.data(), bytes.size()) != bytes.size()) return std::nullopt;
  return bytes;
}

bool ReplaceFile(std::string_view path, std::string_view bytes) { return PlainFiles().ReplaceFile(path, bytes); }

bool AppendToFile(std::string_view path, std::string_view bytes) {
  auto file = File::Open(path, File::Mode::Append);
  return file && file->Write(bytes);
}

bool FileExists(std::string_view path) { return File::Open(path).has_value(); }

bool FolderExists(std::string_view path) {
  const auto status = StatusOf(path);
  return status && S_ISDIR(status->st_mode);
}

std::string CanonicalPath(std::string_view path) {
  char resolved[PATH_MAX];
  return realpath(NativePath(path).c_str(), resolved) ? resolved : "";
}

bool RenameFile(std::string_view from, std::string_view to) { return PlainFiles().RenameFile(from, to); }

bool RemoveFile(std::string_view path) { return PlainFiles().RemoveFile(path); }

bool MakeFolders(std::string_view path) {
  const std::string folder = NativePath(path);
  lock_order::BeforeFileWork("making", folder);
  // The search starts at 1 to pass over the leading slash of an absolute path: "/a/b/c" makes
  // "/a", then "/a/b", and the last part after the loop. Results of mkdir are ignored because it
  // also fails for folders that exist; the final check decides.
  for (auto slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1)) {
    mkdir(folder.substr(0, slash).c_str(), kFolderMode);
  }
  mkdir(folder.c_str(), kFolderMode);
  return FolderExists(folder);
}

bool MakeParentFolders(std::string_view path) { return MakeFolders(ParentOf(NativePath(path))); }

std::vector<FolderEntry> ListFolder(std::string_view path) {
  lock_order::BeforeFileWork("listing", path);
  std::vector<FolderEntry> entries;
  DIR* folder = opendir(NativePath(path).c_str());
  if (!folder) return entries;
  while (const dirent* entry = readdir(folder)) {
    const std::string name = entry->d_name;
    struct stat status;
    // Links are followed, so a link to a folder is listed as a folder, and one that leads nowhere
    // is left out.
    if (name == "." || name == ".." || fstatat(dirfd(folder), name.c_str(), &status, 0) != 0) continue;
    entries.push_back({name, S_ISDIR(status.st_mode), static_cast<std::uint64_t>(status.st_size), status.st_mtime});
  }
  closedir(folder);
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.Name < b.Name; });
  return entries;
}

std::optional<std::uint64_t> GetFreeDiskSpaceKb(std::string_view path) {
  struct statvfs disk;
  // A file system that keeps no such figures reports a size of zero.
  if (statvfs(NativePath(path).c_str(), &disk) != 0 || disk.f_blocks == 0) return std::nullopt;
  // f_bavail leaves out the blocks reserved for privileged users. 1000 blocks of 4096 bytes give
  // 4000.
  return static_cast<std::uint64_t>(disk.f_bavail) * disk.f_frsize / 1024;
}

}  // namespace orvane
