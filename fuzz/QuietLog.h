#pragma once
// The game's log lines would drown the fuzzer's own: each target turns them off for its process.
#include "platform/core/Debug.h"

inline void QuietLog() {
  static const bool quiet = [] {
    Debug::SetStderr(false);
    return true;
  }();
  (void)quiet;
}
