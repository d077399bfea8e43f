#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>

namespace orvane {

template <class Meaning>
struct Word {
  std::string_view Text;
  Meaning Means;
};

/// The parameters that an event understands, and what each stands for.
template <class Meaning>
using Words = std::initializer_list<Word<Meaning>>;

/// The case of the letters matters.
template <class Meaning>
std::optional<Meaning> FindWord(Words<Meaning> words, std::string_view text) {
  for (const Word<Meaning>& word : words) {
    if (word.Text == text) return word.Means;
  }
  return std::nullopt;
}

/// Obeys "on", "off" and "toggle". False for any other word.
template <class Flag>
bool ApplySwitchWord(std::string_view word, Flag& flag) {
  if (word != "on" && word != "off" && word != "toggle") return false;
  flag = word == "toggle" ? !flag : word == "on";
  return true;
}

}  // namespace orvane
