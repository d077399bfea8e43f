/*
 * Declares the settings that come in sets, loads the numbers from the key and applies the rules
 * that span several settings. The constructor builds the sets through the Declare methods, two of
 * which append an index to a name. ReadRegistrySettings has to run after it: it loads first, then
 * adjusts what was loaded, then hands the units on. LoadScaleList works from a constant.
 */
#include "core/settings.h"

#include <algorithm>

#include "core/units.h"
#include "util/text.h"

namespace orvane {
namespace {

constexpr int kAirspaceBrushes[Settings::kAirspaceClasses] = {2, 0, 0, 0, 3, 3, 3, 3, 0, 3, 2, 3, 3, 3};
constexpr int kAirspaceColours[Settings::kAirspaceClasses] = {5, 0, 0, 10, 0, 0, 10, 2, 0, 10, 9, 3, 7, 7};

constexpr int kFinalGlideShift = 16;
constexpr int kTypeMask = 0xff;

// Each type must fit in 0 to 255, or it spills into the next byte. PackTypes(21, 18, 11) gives 21
// + 4608 + 720896 = 725525.
constexpr int PackTypes(int circling, int cruise, int final_glide) {
  return circling | cruise << 8 | final_glide << kFinalGlideShift;
}

// Eight boxes are listed; the language sets the other six to 0, so boxes 8 to 13 default to type 0
// in every byte.
constexpr int kInfoBoxTypes[Settings::kInfoBoxes] = {
    PackTypes(14, 14, 14), PackTypes(21, 18, 11), PackTypes(0, 0, 4), PackTypes(22, 35, 1),
    PackTypes(10, 10, 10), PackTypes(35, 34, 34), PackTypes(6, 6, 6), PackTypes(25, 25, 25),
};

constexpr std::string_view kDefaultScaleList = "0.5,1,2,5,10,20,50,100,150,200,500,1000";

/// Settings cannot be moved, so each element is made in its place.
template <std::size_t Count, typename Make>
auto MakeArray(Make make) {
  return [&]<std::size_t... Index>(std::index_sequence<Index...>) {
    return std::array<decltype(make(0)), Count>{make(Index)...};
  }
  (std::make_index_sequence<Count>());
}

}  // namespace

Settings::Settings(SettingsKey& key, const DataFolder& folder, LoadingMarker& loading, Units& units)
    : SettingGroup(key, folder, loading),
      AirspaceClasses(MakeArray<kAirspaceClasses>([this](int number) { return DeclareAirspaceClass(number); })),
      Info(MakeArray<kInfoBoxes>([this](int box) { return DeclareInfoBox(box); })),
      Ports{DeclarePort("PortIndex", "SpeedIndex", "DeviceA"), DeclarePort("Port2Index", "Speed2Index", "DeviceB")},
      units_(units) {}

AirspaceClassSettings Settings::DeclareAirspaceClass(int number) {
  using Class = AirspaceClassSettings;
  const std::string suffix = std::to_string(number);
  // Filled by position: the four fields share one type, so a swap would still compile.
  return {
      {this, "AirspacePriority" + suffix, Default(0)},
      {this, "AirspaceMode" + suffix, Default(Class::kDisplayBit | Class::kWarningBit)},
      {this, "Brush" + suffix, Kept(kAirspaceBrushes[number]).UpTo(Class::kBrushes - 1).Else(0)},
      {this, "Colour" + suffix, Kept(kAirspaceColours[number]).UpTo(Class::kColours - 1).Else(0)},
  };
}

Setting<int> Settings::DeclareInfoBox(int box) {
  return {this, "Info" + std::to_string(box), Kept(kInfoBoxTypes[box])};
}

PortSettings Settings::DeclarePort(std::string_view port, std::string_view speed, std::string_view device) {
  return {
      {this, port, Default(0).UpTo(PortSettings::kPorts - 1)},
      {this, speed, Default(2).UpTo(PortSettings::kSpeeds - 1)},
      {this, device, 31},
  };
}

void Settings::ReadRegistrySettings() {
  for (NumberSetting* setting : Numbers()) setting->Load();

  if (AccelerometerZero == 0) AccelerometerZero.Save(100);
  FillFinalGlideInfoBoxTypes();
  ChooseUnits();
}

void Settings::ChooseUnits() { units_.Choose({Speed, TaskSpeed, Distance, Altitude, Lift, LatLonUnits}); }

void Settings::FillFinalGlideInfoBoxTypes() {
  const auto has_final_glide_type = [](const Setting<int>& types) { return types >> kFinalGlideShift & kTypeMask; };
  // One nonzero final glide type in any box leaves all boxes as they are, zeros included.
  if (std::any_of(Info.begin(), Info.end(), has_final_glide_type)) return;
  // The circling type is copied up: 4629, which is 21 | 18 << 8, becomes 4629 + 1376256 = 1380885.
  // An OR is enough because the target byte is known to be 0.
  for (Setting<int>& types : Info) types.Save(types | (types & kTypeMask) << kFinalGlideShift);
}

void Settings::SaveSoundSettings() const {
  SoundVolume.Save();
  SoundDeadband.Save();
  AudioVario.Save();
  SoundTask.Save();
  SoundModes.Save();
}

void Settings::SaveAirspacePriorities() const {
  for (const AirspaceClassSettings& settings : AirspaceClasses) settings.AirspacePriority.Save();
}

std::vector<double> Settings::LoadScaleList() const {
  ScaleList.Save(kDefaultScaleList);

  std::vector<double> scales;
  for (const std::string_view field : Split(kDefaultScaleList, ',')) {
    const double scale = ParseDouble(field);
    // Adds the midpoint while back() is still the previous listed number: 0.5, 0.75, 1, 1.5, 2.
    // Twelve numbers give 23 steps.
    if (!scales.empty()) scales.push_back((scales.back() + scale) / 2);
    scales.push_back(scale);
  }
  return scales;
}

}  // namespace orvane
