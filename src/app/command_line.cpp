#include "app/command_line.h"

#include <algorithm>
#include <string_view>

namespace orvane {
namespace {

constexpr std::string_view kProfileOption = "-profile=";
constexpr std::size_t kShortestPath = 2;

std::string_view Unquoted(std::string_view text) {
  if (!text.starts_with('"')) return text;
  text.remove_prefix(1);
  return text.substr(0, text.find('"'));
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine result;
  const auto profile = std::find_if(arguments.begin(), arguments.end(),
                                    [](std::string_view argument) { return argument.starts_with(kProfileOption); });
  if (profile != arguments.end()) {
    const std::string_view path = Unquoted(std::string_view(*profile).substr(kProfileOption.size()));
    if (path.size() >= kShortestPath) result.ProfilePath = path;
  }

  const auto given = [&](std::string_view option) {
    return std::find(arguments.begin(), arguments.end(), option) != arguments.end();
  };
  if (given("-portrait")) result.ClientSize = {480, 640};
  if (given("-square")) result.ClientSize = {480, 480};
  if (given("-small")) result.ClientSize = {result.ClientSize.Width / 2, result.ClientSize.Height / 2};
  return result;
}

}  // namespace orvane
