/*
 * Opens shared libraries with dlopen, trying native spellings of a ".dll" name in turn, and looks
 * up their symbols.
 */
#include "platform/library.h"

#include <dlfcn.h>

#include <vector>

#include "platform/files.h"

namespace orvane {
namespace {

std::vector<std::string> CandidateNames(const std::string& name) {
  constexpr std::string_view kForeignExtension = ".dll";
  if (!name.ends_with(kForeignExtension)) return {name};
  const std::string native = name.substr(0, name.size() - kForeignExtension.size()) + ".so";
  // Without a slash, rfind gives npos and adding 1 wraps to 0, so "lib" goes in front; "a/net.so"
  // becomes "a/libnet.so".
  const std::size_t file_name = native.rfind('/') + 1;
  return {name, native, std::string(native).insert(file_name, "lib")};
}

}  // namespace

std::optional<Library> Library::Load(std::string_view name) {
  if (name.empty()) return std::nullopt;  // dlopen would return the program itself.
  for (const std::string& candidate : CandidateNames(NativePath(name))) {
    // RTLD_NOW makes unresolved functions fail here, not at their first call.
    if (void* handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL)) return Library(handle);
  }
  return std::nullopt;
}

void* Library::ProgramHandle() { return dlopen(nullptr, RTLD_LAZY); }

void* Library::FindAddress(const std::string& name) const { return dlsym(handle_, name.c_str()); }

}  // namespace orvane
