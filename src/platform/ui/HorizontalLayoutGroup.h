#pragma once
// Lines the children up left to right (see LinearLayoutGroup).
#include "platform/ui/LinearLayoutGroup.h"

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
  HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
};
