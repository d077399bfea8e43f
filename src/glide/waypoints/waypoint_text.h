#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace orvane {

/// A waypoint's name, comment or airfield details, in the space of one pointer, so that a list of a million
/// waypoints stays near the size of its file.
///
/// The characters end with a NUL and are either owned (a heap copy) or borrowed from the character pool of the
/// WaypointList that holds the record. A copy always owns its characters, so a record copied out of the list stays
/// valid after the list is freed; a move keeps what it had. Only the list makes borrowed texts, for its own records.
/// Not thread-safe beyond what a std::string is.
class WaypointText {
 public:
  WaypointText() = default;
  WaypointText(std::string_view text) { Own(text); }
  WaypointText(const std::string& text) { Own(text); }
  WaypointText(const char* text) { Own(text ? std::string_view(text) : std::string_view()); }
  WaypointText(const WaypointText& other) { Own(other.view()); }
  WaypointText(WaypointText&& other) noexcept : bits_(std::exchange(other.bits_, 0)) {}
  WaypointText& operator=(WaypointText other) noexcept {
    std::swap(bits_, other.bits_);
    return *this;
  }
  ~WaypointText() {
    if (IsOwned()) delete[] Characters();
  }

  /// A text over characters that outlive it: `characters` ends with a NUL and sits at an even address.
  static WaypointText Borrow(const char* characters) {
    WaypointText text;
    text.bits_ = reinterpret_cast<std::uintptr_t>(characters) | kBorrowed;
    return text;
  }
  bool IsBorrowed() const { return (bits_ & kBorrowed) != 0; }

  const char* c_str() const { return bits_ == 0 ? "" : Characters(); }
  std::string_view view() const { return c_str(); }
  operator std::string_view() const { return view(); }
  std::string str() const { return std::string(view()); }
  bool empty() const { return bits_ == 0; }
  std::size_t size() const { return view().size(); }

  friend bool operator==(const WaypointText& text, std::string_view other) { return text.view() == other; }
  /// Two texts. A template, so that nothing converts to it: without it C++20 compares them either way round.
  template <std::same_as<WaypointText> Other>
  friend bool operator==(const WaypointText& text, const Other& other) {
    return text.view() == other.view();
  }

  /// Joins as a std::string would; the templates match every kind of text exactly, so that no call is ambiguous.
  template <class Text>
  requires std::convertible_to<const Text&, std::string_view> &&(!std::same_as<Text, WaypointText>)friend std::string
  operator+(const WaypointText& text, const Text& other) {
    return Join(text, other);
  }
  template <class Text>
  requires std::convertible_to<const Text&, std::string_view> &&(!std::same_as<Text, WaypointText>)friend std::string
  operator+(const Text& other, const WaypointText& text) {
    return Join(other, text);
  }
  friend std::string operator+(const WaypointText& text, const WaypointText& other) { return Join(text, other); }

 private:
  /// Heap blocks are aligned, and the pool places its texts at even addresses, so the lowest bit is free to say
  /// that the characters are not ours to delete.
  static constexpr std::uintptr_t kBorrowed = 1;

  static std::string Join(std::string_view first, std::string_view second) {
    std::string joined;
    joined.reserve(first.size() + second.size());
    return joined.append(first).append(second);
  }

  bool IsOwned() const { return bits_ != 0 && !IsBorrowed(); }
  char* Characters() const { return reinterpret_cast<char*>(bits_ & ~kBorrowed); }
  void Own(std::string_view text) {
    // The characters end at the first NUL, as they would in the stored record. An empty text costs nothing: many
    // comments are empty.
    text = text.substr(0, text.find('\0'));
    if (text.empty()) return;
    char* characters = new char[text.size() + 1];
    std::memcpy(characters, text.data(), text.size());
    characters[text.size()] = '\0';
    bits_ = reinterpret_cast<std::uintptr_t>(characters);
  }

  std::uintptr_t bits_ = 0;
};

}  // namespace orvane
