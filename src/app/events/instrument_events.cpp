#include <algorithm>
#include <iterator>

#include "app/events/handlers.h"
#include "app/events/words.h"
#include "app/layers.h"

namespace orvane {
namespace {

const Words<std::string_view> kVarioCommands = {
    {"slow", "PDVSC,S,VarioTimeConstant,3"},  {"medium", "PDVSC,S,VarioTimeConstant,2"},
    {"fast", "PDVSC,S,VarioTimeConstant,1"},  {"statistics", "PDVSC,S,Diagnostics,1"},
    {"diagnostics", "PDVSC,S,Diagnostics,2"}, {"psraw", "PDVSC,S,Diagnostics,3"},
    {"switch", "PDVSC,S,Diagnostics,4"},      {"democlimb", "PDVSC,S,DemoMode,2"},
    {"demostf", "PDVSC,S,DemoMode,1"},        {"save", "PDVSC,S,StoreToEeprom,2"},
};

/// They would spoil the vario's readings if they were sent in flight.
const Words<std::string_view> kVarioCalibrations = {
    {"zero", "PDVSC,S,ZeroASI,1"},      {"X1", "PDVSC,S,CalibrateAccel,1"}, {"X2", "PDVSC,S,CalibrateAccel,2"},
    {"X3", "PDVSC,S,CalibrateAccel,3"}, {"X4", "PDVSC,S,CalibrateAccel,4"}, {"X5", "PDVSC,S,CalibrateAccel,5"},
};

constexpr std::string_view kAccelerometerRequests[] = {
    "PDVSC,R,AccelerometerSlopeX",
    "PDVSC,R,AccelerometerSlopeY",
    "PDVSC,R,AccelerometerOffsetX",
    "PDVSC,R,AccelerometerOffsetY",
};

const Words<int> kDeadbandSteps = {{"+", 1}, {"-", -1}};
constexpr int kWidestDeadband = 40;

struct LoggerCommand {
  void (FlightLogger::*Operation)(AskPilot);
  AskPilot Ask;
};
const Words<LoggerCommand> kLoggerCommands = {
    {"start", {&FlightLogger::StartLoggerWithDeclaration, AskPilot::No}},
    {"start ask", {&FlightLogger::StartLoggerWithDeclaration, AskPilot::Yes}},
    {"stop", {&FlightLogger::StopLoggerWithPrompt, AskPilot::No}},
    {"stop ask", {&FlightLogger::StopLoggerWithPrompt, AskPilot::Yes}},
    {"toggle", {&FlightLogger::ToggleLogger, AskPilot::No}},
    {"toggle ask", {&FlightLogger::ToggleLogger, AskPilot::Yes}},
};

}  // namespace

void OnAdjustVarioFilterEvent(Layers& layers, std::string_view parameter) {
  Devices& devices = layers.Instruments.Devices;
  if (const auto command = FindWord(kVarioCommands, parameter)) {
    devices.SendToVario(*command);
  } else if (const auto calibration = FindWord(kVarioCalibrations, parameter)) {
    if (!layers.Core.Flight.CopyDerived().Flying) devices.SendToVario(*calibration);
  } else if (parameter == "xdemo") {
    ShowVegaDemoDialog(layers.Dialogs.Context, layers.Dialogs.VegaDemo);
  } else if (parameter == "accel") {
    std::size_t& step = layers.EventMemory.AccelerometerReadStep;
    devices.SendToVario(kAccelerometerRequests[step]);
    step = (step + 1) % std::size(kAccelerometerRequests);
  }
}

void OnAudioDeadbandEvent(Layers& layers, std::string_view parameter) {
  Settings& settings = layers.Core.Settings;
  const double stepped = settings.SoundDeadband.Number() + FindWord(kDeadbandSteps, parameter).value_or(0);
  settings.SoundDeadband.SetNumber(std::clamp<double>(stepped, 0, kWidestDeadband));
  settings.SaveSoundSettings();
}

void OnAutoLoggerEvent(Layers& layers, std::string_view parameter) {
  if (!layers.Core.Settings.DisableAutoLogger) OnLoggerEvent(layers, parameter);
}

void OnLoggerEvent(Layers& layers, std::string_view parameter) {
  constexpr std::string_view kNote = "note";
  FlightLogger& logger = layers.Instruments.Logger;
  StatusMessages& messages = layers.Core.Messages;

  if (const auto command = FindWord(kLoggerCommands, parameter)) {
    (logger.*command->Operation)(command->Ask);
  } else if (parameter == "nmea") {
    Shared<bool>& enabled = layers.Instruments.NmeaLog.NmeaLogEnabled;
    enabled = !enabled;
    messages.ShowStatusMessage(enabled ? "NMEA Log ON" : "NMEA Log OFF");
  } else if (parameter == "show") {
    messages.ShowStatusMessage(layers.Core.State.LoggerActive ? "Logger ON" : "Logger OFF");
  } else if (parameter.starts_with(kNote)) {
    logger.WritePilotNote(parameter.substr(kNote.size()));
  }
}

void OnSendNMEAEvent(Layers& layers, std::string_view parameter) {
  if (!parameter.empty()) layers.Instruments.Devices.SendToVario(parameter);
}

void OnSendNMEAPort1Event(Layers& layers, std::string_view parameter) {
  if (!parameter.empty()) layers.Instruments.Ports.SerialPort1SendNMEA(parameter);
}

void OnSendNMEAPort2Event(Layers& layers, std::string_view parameter) {
  if (!parameter.empty()) layers.Instruments.Ports.SerialPort2SendNMEA(parameter);
}

void OnSoundsEvent(Layers& layers, std::string_view parameter) {
  Setting<bool>& audible = layers.Core.Settings.AudioVario;
  ApplySwitchWord(parameter, audible);
  if (parameter == "show") layers.Core.Messages.ShowStatusMessage(audible ? "Vario Sounds ON" : "Vario Sounds OFF");
}

}  // namespace orvane
