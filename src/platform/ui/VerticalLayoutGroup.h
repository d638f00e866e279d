#pragma once
// Stacks the children top to bottom (see LinearLayoutGroup).
#include "platform/ui/LinearLayoutGroup.h"

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
  VerticalLayoutGroup() : LinearLayoutGroup(1) {}
};
