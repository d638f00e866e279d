#pragma once
// Holds the teams of a teams screen, filled only by the scene (empty on creation).
#include <vector>

#include "mediaboard/Equipo.h"
#include "platform/core/Component.h"

class Equipos : public Component {
public:
  std::vector<Equipo> equipos;
};
