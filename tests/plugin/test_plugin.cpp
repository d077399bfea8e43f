// A library for the "DLLExecute" event, which notes how it is called.

#include <string>
#include <utility>

namespace {

std::string calls;

}  // namespace

extern "C" {

void OVSAPI_SetHInst(void* program) { calls += program ? "[handle]" : "[no handle]"; }

void Note(const char* argument) { calls += "(" + std::string(argument ? argument : "null") + ")"; }

void TakeCalls(std::string* taken) { *taken = std::exchange(calls, {}); }
}
