#pragma once
// One shirt of a shirts list, as the scene lists it. A plain record: no code reads it.
#include <string>

struct Camiseta {
  int numero = 0;
  std::string name;
  std::string equipo;
  bool respondido = false;
  int orden = 0;
};
