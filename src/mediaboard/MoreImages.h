#pragma once
// The picture of an image-strip button, as the scene sets it. Opening the picture is not part
// of this game: AbrePantallaImagen does nothing.
#include "platform/core/Component.h"

class Image;

class MoreImages : public Component {
public:
  bool esTiraImagen = false;
  Ref<Image> IconImage;
  bool activaIcono = false;

  // Does nothing.
  void AbrePantallaImagen() {}
};
