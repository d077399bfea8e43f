#pragma once

#include "display/infoboxes/info_box_types.h"

// The ways in which the type table turns a value into text. Each is an InfoBoxFormatter.

namespace orvane {

/// In the pilot's unit, by the type's format.
void NumberFormatter(const InfoBoxType& type, const InfoBoxSources& sources, InfoBoxContent& content);
/// Hours and minutes, or under an hour minutes and seconds.
void TimeFormatter(const InfoBoxType& type, const InfoBoxSources& sources, InfoBoxContent& content);
/// A time of day.
void ClockFormatter(const InfoBoxType& type, const InfoBoxSources& sources, InfoBoxContent& content);
/// How far to turn from the track to a bearing, and which way.
void BearingDifferenceFormatter(const InfoBoxType& type, const InfoBoxSources& sources, InfoBoxContent& content);
/// The same under the active waypoint's name.
void WaypointFormatter(const InfoBoxType& type, const InfoBoxSources& sources, InfoBoxContent& content);

// Numbers with a comment or a warning.

void AltitudeFormatter(const InfoBoxType& type, const InfoBoxSources& sources, InfoBoxContent& content);
void ClearanceFormatter(const InfoBoxType& type, const InfoBoxSources& sources, InfoBoxContent& content);
void ClimbFormatter(const InfoBoxType& type, const InfoBoxSources& sources, InfoBoxContent& content);
void MacCreadyFormatter(const InfoBoxType& type, const InfoBoxSources& sources, InfoBoxContent& content);
void SpeedToFlyFormatter(const InfoBoxType& type, const InfoBoxSources& sources, InfoBoxContent& content);

void TeamCodeFormatter(const InfoBoxType& type, const InfoBoxSources& sources, InfoBoxContent& content);
void TeamRangeFormatter(const InfoBoxType& type, const InfoBoxSources& sources, InfoBoxContent& content);

}  // namespace orvane
