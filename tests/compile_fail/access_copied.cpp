// Must not compile: an access is copied, so that two of them would give back one lock.
#include "glide/task/task.h"

void Copy(const orvane::Task::ConstAccess& access) { const orvane::Task::ConstAccess again = access; }

int main() {}
