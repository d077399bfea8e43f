#include <optional>
#include <string>
#include <vector>

#include "app/events/handlers.h"
#include "app/layers.h"
#include "app/settings_changes.h"
#include "platform/files.h"
#include "platform/process.h"
#include "util/text.h"

namespace orvane {
namespace {

enum class Access { Read, Write };

/// An absolute path as it is; a relative one, or one behind the data-folder marker, inside the data folder. None for
/// a relative path whose ".." would climb out of the folder: an event file must not reach the rest of the disk. Nor
/// may a write reach it through a link in the folder.
std::optional<std::string> LocateFile(const DataFolder& folder, std::string_view name, Access access = Access::Read) {
  const std::string expanded = folder.ExpandDataPath(name);
  const bool marked = expanded != name;
  const std::string path = NativePath(marked ? expanded.substr(folder.GetDataPath().size()) : expanded);
  if (!marked && path.starts_with('/')) return path;

  std::vector<std::string_view> parts;
  for (const std::string_view part : Split(path, '/')) {
    if (part.empty() || part == ".") continue;
    if (part != "..") {
      parts.push_back(part);
    } else if (parts.empty()) {
      return std::nullopt;
    } else {
      parts.pop_back();
    }
  }
  if (parts.empty()) return std::nullopt;
  std::string inside;
  for (const std::string_view part : parts) inside.append(inside.empty() ? "" : "/").append(part);
  return access == Access::Write ? folder.ResolveInside(folder.GetDataPath(inside)) : folder.GetDataPath(inside);
}

/// The rest of the chain would announce a success.
void ReportFailure(Layers& layers, std::string_view message) {
  layers.Core.Messages.ShowStatusMessage(message);
  layers.Ui.Input.SilenceEventChain();
}

struct LibraryCall {
  std::string_view LibraryName;
  std::string Function;
  std::optional<std::string> Argument;
};

/// From "library function" or "library function any further text".
std::optional<LibraryCall> ParseLibraryCall(std::string_view text) {
  constexpr std::size_t kLongestCall = 259;
  text = FirstCharacters(text, kLongestCall);
  const auto library_end = text.find(' ');
  if (library_end == std::string_view::npos) return std::nullopt;

  const std::string_view rest = text.substr(library_end + 1);
  const auto function_end = rest.find(' ');
  LibraryCall call{text.substr(0, library_end), std::string(rest.substr(0, function_end)), std::nullopt};
  if (function_end != std::string_view::npos) call.Argument = rest.substr(function_end + 1);
  return call;
}

}  // namespace

void OnDLLExecuteEvent(Layers& layers, std::string_view parameter) {
  layers.Core.Log.WriteStartupLog(parameter);
  const auto call = ParseLibraryCall(parameter);
  const Library* library = call ? layers.EventMemory.Libraries.GetLibraryModule(call->LibraryName) : nullptr;
  if (!library) return;
  if (auto* function = library->Find<void(const char*)>(call->Function)) {
    function(call->Argument ? call->Argument->c_str() : nullptr);
  }
}

void OnExitEvent(Layers& layers, std::string_view) {
  if (layers.Desktop.OnCloseRequest) layers.Desktop.OnCloseRequest();
}

void OnModeEvent(Layers& layers, std::string_view parameter) {
  layers.Ui.Input.SetInputMode(parameter);
  layers.Core.Triggers.MapDirty.Wake();
}

/// Reloads what the profile changes, as closing the configuration dialog does; that dialog, when it is open, does it.
void OnProfileLoadEvent(Layers& layers, std::string_view parameter) {
  const auto path = LocateFile(layers.Core.Folder, parameter);
  if (!path) return;
  const bool dialog_open = layers.Core.State.SettingsDialogOpen;
  if (!dialog_open) BeginSettingsChange(layers);
  layers.Core.Profiles.LoadProfile(*path);
  if (!dialog_open) ApplySettingsChanges(layers);
}

void OnProfileSaveEvent(Layers& layers, std::string_view parameter) {
  const auto path = LocateFile(layers.Core.Folder, parameter, Access::Write);
  if (!path || !layers.Core.Profiles.SaveProfile(*path)) ReportFailure(layers, "Profile could not be saved");
}

/// The chain waits for the program's end, and so does the pilot's input. The timer goes on, for the airspace warnings.
void OnRunEvent(Layers& layers, std::string_view parameter) {
  Desktop& desktop = layers.Desktop;
  Window takes_no_input(desktop.Root(), {}, false);
  desktop.RunModal(takes_no_input, [&] {
    RunProgram(parameter, [&] {
      desktop.ServePending();
      return desktop.IsTerminating();
    });
    return true;
  });
}

void OnTaskLoadEvent(Layers& layers, std::string_view parameter) {
  if (const auto path = LocateFile(layers.Core.Folder, parameter)) layers.Glide.Task.LoadTaskFile(*path);
}

void OnTaskSaveEvent(Layers& layers, std::string_view parameter) {
  const auto path = LocateFile(layers.Core.Folder, parameter, Access::Write);
  if (!path || !layers.Glide.Task.SaveTaskFile(*path)) ReportFailure(layers, "Task could not be saved");
}

}  // namespace orvane
