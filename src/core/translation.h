#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace orvane {

class LineReader;

/// The texts of the language file. Load it before other threads start; after that any thread may translate.
class Translation {
 public:
  /// Adds the "key=text" lines of a file, up to 1000 pairs in all. False when it cannot be read.
  bool LoadLanguageFile(std::string_view path);
  /// The same from a file's bytes.
  void LoadLanguageText(std::string_view bytes);

  /// The key itself when it has no translation. To use the result as a format, pass it to Printf (util/format.h).
  std::string TranslateText(std::string_view key) const;

 private:
  void LoadLanguageLines(LineReader& reader);

  std::map<std::string, std::string, std::less<>> texts_;
  std::size_t pairs_read_ = 0;
};

}  // namespace orvane
