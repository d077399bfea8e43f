/*
 * Turns SVG path data into moves, lines, cubic curves and closes with absolute points. PathBuilder
 * takes a command letter from its NumberReader, then the numbers it needs, and appends the steps
 * to path_. The end of the last step is the current point for the next command. NumberReader holds
 * the unread rest of the text, and even its tests for the end or a number drop leading separators.
 */
#include "platform/svg_path.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace orvane {
namespace {

using Kind = PathStep::Kind;

class PathBuilder {
 public:
  explicit PathBuilder(std::string_view data) : reader_(data) {}

  Path Build() {
    while (!reader_.AtEnd()) {
      char command = reader_.TakeCharacter();
      // Numbers without a new letter repeat the command. Z takes none, so repeating it for a
      // number that follows would never end.
      do {
        Follow(command);
        // Further pairs after a move are lines: "M1 1 4 5" moves to (1, 1) and draws a line to (4,
        // 5).
        if (command == 'M' || command == 'm') command = command == 'M' ? 'L' : 'l';
      } while (std::toupper(command) != 'Z' && reader_.AtNumber());
    }
    return std::move(path_);
  }

 private:
  PointF Current() const { return path_.empty() ? PointF() : path_.back().To; }

  void Follow(char command) {
    const PointF from = Current();
    // Small letters count from the current point. It is fixed once for each command, so all points
    // of a curve are relative to its start.
    const PointF base = std::islower(static_cast<unsigned char>(command)) ? from : PointF();
    const auto take_point = [&] { return base + reader_.TakePoint(); };
    switch (std::toupper(static_cast<unsigned char>(command))) {
      case 'M':
        start_ = take_point();
        return path_.push_back({Kind::Move, start_});
      case 'L':
        return path_.push_back({Kind::Line, take_point()});
      case 'H':
        return path_.push_back({Kind::Line, {base.X + reader_.TakeNumber(), from.Y}});
      case 'V':
        return path_.push_back({Kind::Line, {from.X, base.Y + reader_.TakeNumber()}});
      case 'C': {
        // The controls are read beforehand because the step lists the end point first, while the
        // text has it last.
        const PointF first = take_point(), second = take_point();
        return path_.push_back({Kind::Curve, take_point(), first, second});
      }
      case 'S': {
        const bool after_curve = !path_.empty() && path_.back().What == Kind::Curve;
        // Mirrors the last control point in the current point, for a smooth join: (8, 3) seen from
        // (10, 0) becomes (12, -3).
        const PointF first = after_curve ? from * 2 - path_.back().Control2 : from, second = take_point();
        return path_.push_back({Kind::Curve, take_point(), first, second});
      }
      case 'Q': {
        const PointF control = take_point(), to = take_point();
        // The cubic controls lie two thirds of the way from each end to the quadratic one: (0, 0),
        // (3, 3), (6, 0) gives (2, 2) and (4, 2).
        return path_.push_back({Kind::Curve, to, from + (control - from) * (2.0 / 3), to + (control - to) * (2.0 / 3)});
      }
      case 'A': {
        const PointF radii = reader_.TakePoint();
        if (reader_.TakeNumber() != 0) throw std::invalid_argument("SVG: turn an arc with a transform");
        // The flags are single characters and may touch what follows: "015" is 0, 1 and the number
        // 5.
        const bool large = reader_.TakeCharacter() == '1', clockwise = reader_.TakeCharacter() == '1';
        return AddArc(radii, large, clockwise, take_point());
      }
      case 'Z':
        return path_.push_back({Kind::Close, start_});
      default:
        throw std::invalid_argument(std::string("SVG: unknown path command ") + command);
    }
  }

  /// Works on the unit circle that the ellipse is a stretched copy of.
  void AddArc(PointF radii, bool large, bool clockwise, PointF to) {
    const PointF from = Current();
    if (from == to || radii.X <= 0 || radii.Y <= 0) return path_.push_back({Kind::Line, to});
    const PointF half((to.X - from.X) / radii.X / 2, (to.Y - from.Y) / radii.Y / 2);
    const double half_chord = std::hypot(half.X, half.Y);
    // An ellipse too small to reach both ends grows until it just does: with radii of 1 and ends 4
    // apart, half_chord is 2 and the radii become 2.
    radii = radii * std::max(half_chord, 1.0);

    // On the unit circle half the chord is the sine of half the sweep, so a half_chord of 1 is a
    // half turn. The limit keeps asin in its range for an arc that was enlarged.
    const double small_sweep = 2 * std::asin(std::min(half_chord, 1.0));
    const double direction = clockwise ? 1 : -1;
    const double sweep = direction * (large ? 2 * std::numbers::pi - small_sweep : small_sweep);
    // The chord is parallel to the tangent in the middle of the arc.
    double angle = std::atan2(half.Y, half.X) - direction * std::numbers::pi / 2 - sweep / 2;

    const auto spoke = [&](double a) { return PointF(std::cos(a) * radii.X, std::sin(a) * radii.Y); };
    const auto tangent = [&](double a) { return spoke(a + std::numbers::pi / 2); };
    // From (0, 0) to (4, 0) with radii of 2, clockwise, the angle starts at -pi, the spoke is (-2,
    // 0) and the centre (2, 0).
    const PointF centre = from - spoke(angle);
    constexpr int kCurves = 4;
    // The usual handle length for a circular arc, which is close for pieces of up to a quarter
    // turn, hence four. It has the sign of the sweep, so the handles also point the right way
    // counterclockwise.
    const double step = sweep / kCurves, handle = 4.0 / 3 * std::tan(step / 4);
    for (int i = 0; i < kCurves; ++i, angle += step) {
      const PointF end = centre + spoke(angle + step);
      path_.push_back({Kind::Curve, end, Current() + tangent(angle) * handle, end - tangent(angle + step) * handle});
    }
  }

  NumberReader reader_;
  Path path_;
  PointF start_;
};

}  // namespace

Path ParsePath(std::string_view data) { return PathBuilder(data).Build(); }

bool NumberReader::AtEnd() {
  rest_.remove_prefix(std::min(rest_.find_first_not_of(" ,\t\r\n"), rest_.size()));
  return rest_.empty();
}

// AtEnd has to come first: it skips the separators and makes sure that there is a character to
// look at.
bool NumberReader::AtNumber() { return !AtEnd() && std::string_view("0123456789-.").find(rest_[0]) != rest_.npos; }

char NumberReader::TakeCharacter() {
  if (AtEnd()) throw std::invalid_argument("SVG: an attribute ends too soon");
  const char character = rest_.front();
  rest_.remove_prefix(1);
  return character;
}

double NumberReader::TakeNumber() {
  double number = 0;
  if (AtNumber()) {
    // Stops where the number can go no further, so "3-2" is read as 3 and -2, and "1.5.5" as 1.5
    // and .5.
    const auto [end, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), number);
    rest_.remove_prefix(end - rest_.data());
    if (error == std::errc()) return number;
  }
  throw std::invalid_argument("SVG: no number at \"" + std::string(rest_) + '"');
}

PointF NumberReader::TakePoint() {
  const double x = TakeNumber();
  return {x, TakeNumber()};
}

}  // namespace orvane
