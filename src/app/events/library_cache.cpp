#include "app/events/library_cache.h"

namespace orvane {

const Library* LibraryCache::GetLibraryModule(std::string_view name) {
  if (const auto known = libraries_.find(name); known != libraries_.end()) return &known->second;
  if (libraries_.size() == kCapacity) return nullptr;

  const auto loaded = Library::Load(name);
  if (!loaded) return nullptr;
  const Library& library = libraries_.emplace(name, *loaded).first->second;
  if (auto* introduce = library.Find<void(void*)>("OVSAPI_SetHInst")) introduce(Library::ProgramHandle());
  return &library;
}

}  // namespace orvane
