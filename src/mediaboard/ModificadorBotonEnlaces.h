#pragma once
// The parts and links of a links-list button (title, short text, icon, app, video and shop
// links), as the scene sets them. It holds values only; no code reads them.
#include <string>

#include "platform/core/Component.h"

class Image;
class Text;

class ModificadorBotonEnlaces : public Component {
public:
  Ref<Text> tituloPrefabEnlaces;
  Ref<Text> breveExplicacion;
  std::string enlaceAppPrefabEnlaces;
  std::string enlaceYoutube;
  bool esIdYoutube = false;
  std::string idVid;
  std::string enlaceAmazon;
  Ref<Image> iconoPrefabEnlaces;
  std::string bundleIdPackage;
  Ref<GameObject> iconoInstalado;
  Ref<GameObject> botonYoutubeMod;
  Ref<GameObject> botonAmazon;
};
