/*
 * Turns the program's arguments into a CommandLine and writes the text for --help.
 * ParseCommandLine searches all arguments for each option, so their order matters only for which
 * profile is taken and for the list of unknown options. kOptions feeds both the help text and the
 * check for unknown options, so a new option needs an entry there as well as its handling in the
 * parser.
 */
#include "app/command_line.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace orvane {
namespace {

constexpr std::string_view kProfileOption = "-profile=";
// A shorter path is dropped: -profile= and -profile=a leave ProfilePath empty, yet neither counts
// as an unknown option.
constexpr std::size_t kShortestPath = 2;
constexpr std::size_t kHelpColumn = 18;

struct Option {
  std::string_view Name;
  std::string_view Help;
};

constexpr Option kOptions[] = {
    {"-profile=PATH", "take the settings from this profile; in double quotes, it may hold blanks"},
    {"-portrait", "an upright window of 480 x 640"},
    {"-square", "a square window of 480 x 480"},
    {"-small", "half the width and height of the window"},
    {"--help", "print this and exit"},
    {"--version", "print the program's name and version and exit"},
};

constexpr std::string_view kHelpOptions[] = {"--help", "-help", "-h"};

bool IsKnown(std::string_view argument) {
  if (argument.starts_with(kProfileOption) || std::ranges::find(kHelpOptions, argument) != std::end(kHelpOptions)) {
    return true;
  }
  return std::ranges::any_of(kOptions, [&](const Option& option) { return option.Name == argument; });
}

// Keeps what stands between the quotes and drops the rest: "a b.prf"x becomes a b.prf. Without a
// closing quote, find gives npos and substr keeps everything to the end.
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
  // Comes last, so that it halves the shape chosen above: -portrait -small gives 240 x 320. If
  // both shapes are given, -square wins, whatever their order.
  if (given("-small")) result.ClientSize = {result.ClientSize.Width / 2, result.ClientSize.Height / 2};

  result.HelpWanted = std::ranges::any_of(kHelpOptions, given);
  result.VersionWanted = given("--version");
  for (const std::string& argument : arguments) {
    if (!IsKnown(argument)) result.UnknownOptions.push_back(argument);
  }
  return result;
}

std::string CommandLineHelp(std::string_view program_name) {
  std::string help = "Usage: " + std::string(program_name) + " [OPTION]...\n";
  for (const Option& option : kOptions) {
    help += "  " + std::string(option.Name);
    // The 2 is the indent: -portrait fills 11 columns and gets 7 blanks. The min keeps the
    // unsigned difference from wrapping round when a name is wider than the column.
    help.append(kHelpColumn - std::min(kHelpColumn, option.Name.size() + 2), ' ');
    help += std::string(option.Help) + "\n";
  }
  return help;
}

}  // namespace orvane
