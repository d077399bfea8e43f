#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane {

/// A shared library. It stays loaded until the process ends, since it may have started threads of its own.
class Library {
 public:
  /// By path, or by a bare name on the system's search path. "name.dll" is also tried as "name.so" and "libname.so".
  static std::optional<Library> Load(std::string_view name);

  /// The running program's own handle, for a library that asks for it.
  static void* ProgramHandle();

  /// Null when the library exports no such name. Example: `library.Find<void(const char*)>("SetMode")`.
  template <class Signature>
  Signature* Find(const std::string& name) const {
    return reinterpret_cast<Signature*>(FindAddress(name));
  }

 private:
  explicit Library(void* handle) : handle_(handle) {}
  void* FindAddress(const std::string& name) const;

  void* handle_;
};

}  // namespace orvane
