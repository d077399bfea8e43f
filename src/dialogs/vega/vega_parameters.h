#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

/// A setting that lives in the Vega. Its row in the set-up dialog is "prp" and its name; a few have none.
struct VegaParameter {
  std::string Name;
  /// The value is an index into these. Empty for a number or a flag.
  std::span<const std::string_view> Choices = {};
};

/// In the order in which they are exchanged.
std::vector<VegaParameter> ListVegaParameters();
/// Those of them that an audio scheme sets.
std::vector<VegaParameter> ListVegaToneParameters();

/// The sound of a well-known vario.
struct AudioScheme {
  std::string_view Callback;
  /// One for each of the tone parameters.
  std::array<int, 32> Values;
};

std::span<const AudioScheme> AudioSchemes();

}  // namespace orvane
