#pragma once

#include <string_view>

namespace orvane {

/// A dialog, and the input event that opens it.
struct DialogVisit {
  std::string_view Event;
  std::string_view Parameter;
  int Pages = 1;
  /// For what a take-off would wipe out.
  bool BeforeTakeOff = false;
};

/// Starts the program on a small site in which this file is replaced, flies it for a few seconds, and turns the pages
/// of a dialog.
void FlyProgramWithFile(std::string_view name, std::string_view bytes, const DialogVisit& visit);

/// The same on the intact site, with a driver on the first port that receives these bytes.
void FlyProgramWithSerial(std::string_view driver, std::string_view bytes);

}  // namespace orvane
