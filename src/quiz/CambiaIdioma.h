#pragma once
// A text label whose language is fixed when it is created: it reads "Lenguage" from the
// preferences (applying the device rule on a first launch: Spanish system language gives 0,
// any other 1, stored and saved) and shows that language until its scene is loaded again. It
// works without a game manager, so the start-up scene uses it. A disclaimer label takes the
// remote disclaimer texts when both are non-empty; otherwise it keeps its own, so the dialog is
// never blank.
#include <string>

#include "platform/core/Component.h"

class Text;

class CambiaIdioma : public Component {
public:
  std::string spanish, english;  // (scene, may span lines)
  int i = 0;                     // the language shown
  Ref<Text> text;                // the label on this object, taken before the first frame
  int Lenguage = 0;              // read from the preferences on creation
  bool esDisclaimer = false;     // the texts come from the remote disclaimer texts (scene)

  // Reads the stored language, or applies the device rule and stores it (saved).
  void Awake() override;
  // Takes the label and shows the language read on creation.
  void Start() override;
  // Shows `Lenguage` on the label.
  void ChangeLenguage();

  // 0 for a Spanish system language, 1 for any other.
  static int SystemLenguage();
};
