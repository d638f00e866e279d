#include "platform/core/Engine.h"
int main() {
  Engine engine;
  engine.Tick(1.0f / 60);
  return 0;
}
