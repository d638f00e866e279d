#pragma once
// Holds the jokes of a jokes screen, filled only by the scene (empty on creation).
#include <vector>

#include "mediaboard/Chistes.h"
#include "platform/core/Component.h"

class ChistesPrefab : public Component {
public:
  std::vector<Chistes> chistesHumor;
};
