#pragma once

#include <string>
#include <vector>

namespace orvane {

class DataFolder;
class LineReader;

struct Checklist {
  std::string Title;
  std::vector<std::string> Lines;
};

/// Each line that begins with "[" starts a list and gives its title. What precedes the first belongs to the first.
std::vector<Checklist> ParseChecklists(LineReader reader);

/// None when the data folder has no checklist file.
std::vector<Checklist> ReadChecklistFile(const DataFolder& folder);

}  // namespace orvane
