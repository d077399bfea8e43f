// Must not compile: the state is changed through the access of a task that is const.
#include "glide/task/task.h"

void Advance(const orvane::Task& task) {
  const auto access = task.Lock();
  access.State().AatEnabled = true;
}

int main() {}
