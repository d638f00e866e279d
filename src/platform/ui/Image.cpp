/*
 * Clamps on reading, so fillAmount itself keeps any out-of-range value.
 */
#include "platform/ui/Image.h"

#include <algorithm>

float Image::VisibleFill() const {
  if (fillMethod == FillMethod::NONE) return 1.0f;
  return std::clamp(fillAmount, 0.0f, 1.0f);
}
