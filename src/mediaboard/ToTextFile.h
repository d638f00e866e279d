#pragma once
// Writes the jokes text once: before the first frame it makes the folder "/Chistes/" under the
// streaming-assets directory and, when "/Chistes/Chistes_todo.txt" there does not exist yet,
// writes textoToTxt as its whole content. An existing file is left as it is; a file-system
// failure is logged and ends the step.
#include <string>

#include "platform/core/Component.h"

class ToTextFile : public Component {
public:
  std::string textoToTxt;

  // Writes the file when it does not exist; true when the file exists afterwards.
  bool CreateTextFile();

  void Start() override;
};
