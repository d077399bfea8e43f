// Must not compile: the task's state is changed through an access that is only allowed to read.
#include "glide/task/task.h"

void Advance(const orvane::Task::Access& task_data) { task_data.State().AatEnabled = true; }

int main() {}
