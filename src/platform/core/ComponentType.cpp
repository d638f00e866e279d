/*
 * Hands out type numbers from zero upward, one per call.
 */
#include "platform/core/ComponentType.h"

uint32_t ComponentType::Next() {
  static uint32_t next = 0;
  return next++;
}
