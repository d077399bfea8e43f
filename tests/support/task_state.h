#pragma once

#include "glide/task/task.h"

namespace orvane {

/// A copy of the task's state, for a test that reads it once the lock is gone.
inline TaskState CopyState(const Task& task) {
  const auto task_data = task.Lock();
  return task_data.State();
}

}  // namespace orvane
