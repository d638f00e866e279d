#pragma once
// One button of the sound board: plays its clip on the audio source of its sound object, shows
// the progress in a fill image and switches between a released and a pressed look. Four modes:
// one-shot (NORMAL), play/stop (CONMUTA), loop (LOOP) and a loop pad (LOOP_PAD) whose taps only
// mute and unmute a loop that keeps running. It also colours itself from one of six colour
// pairs. It never saves anything; the scene binds its operations to buttons.
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/resources/Sprite.h"
#include "platform/ui/Graphic.h"

class AudioSource;
class Image;

class BotonFxDirect : public Component {
public:
  enum TIPO_BOTON_FX { NORMAL = 0, CONMUTA = 1, LOOP = 2, LOOP_PAD = 3 };
  enum COLOR_BOTON { AMARILLO = 0, AZUL = 1, NARANJA = 2, ROSA = 3, VERDE = 4, VIOLETA = 5 };

  bool esSonidoSolo = false;  // colour from the pair's sprite rather than its colour
  Ref<GameObject> imagenBotonPulsado;
  Ref<GameObject> imagenBotonDespulsado;
  bool quitarTexto1 = false;
  bool quitarTexto2 = false;
  bool quitarIconoSonido = false;
  COLOR_BOTON colorDelBoton = AMARILLO;
  TIPO_BOTON_FX botonTipo = NORMAL;
  SpritePtr colorAmarillo;
  Color amarillo{1.0f};
  SpritePtr colorAzul;
  Color azul{1.0f};
  SpritePtr colorNaranja;
  Color naranja{1.0f};
  SpritePtr colorRosa;
  Color rosa{1.0f};
  SpritePtr colorVerde;
  Color verde{1.0f};
  SpritePtr colorVioleta;
  Color violeta{1.0f};
  SpritePtr colorDespulsado;  // held, not shown
  Ref<GameObject> botonSonido;  // none: this object
  AudioClipPtr sonidoFxDirect;
  Ref<Image> fillSonido;
  Ref<Image> despulsado;
  SpritePtr imagenDespulsa;
  Ref<Image> fondoIcono;
  Ref<Image> pulsado;
  SpritePtr imagenPulsa;
  Ref<Image> reflejo;
  Ref<GameObject> objetoTexto1;
  std::string texto1Esp;  // held, not shown
  std::string texto1Ing;
  Ref<GameObject> objetoTexto2;
  std::string texto2Esp;
  std::string texto2Ing;
  Ref<Image> iconoSonido;
  Color colorIcono{1.0f};
  bool cambiaNota = false;  // apply the pitch from semitone_offset every frame
  float semitone_offset = 0.0f;
  // Run-time state.
  bool activaBoton = false;
  float time = 0.0f;          // seconds of progress
  float tiempoSonido = 0.0f;  // clip length, seconds
  bool sonando = false;
  int estadoMusica = 0;
  int estadoPlay = 0;  // pad: 0 never started, 1 sounding, 2 muted
  bool cambiandoBotones = false;  // the next pad tap mutes
  bool activadoPad = false;       // the pad loop has been started
  bool invierteVolumen = false;   // swap the pad's looks and volumes

  // The tap: what it does depends on botonTipo (see the header comment).
  void ActivaSonidoFxDirect();
  // Pressed look: fill enabled, released image hidden, pressed image shown.
  void BotonPulsado();
  // Released look: fill disabled, released image shown, pressed image hidden.
  void BotonDespulsado();
  // The pad's tap: alternately sounding (starting the loop the first time) and muted.
  void CambiaBotones();
  // Pad volume to 0.
  void DesactivaSonidoPad();
  // Shows the texts and icon, loads the clip (stopped), resets the fill and colours the button.
  void CambiaBotonEstetica();
  // Applies the colour pair chosen by colorDelBoton.
  void ColoresBotones();
  // One fill step while active; a full fill ends the activity.
  void ActivaFill();
  // Stops the clip and resets the button (for the pad also its whole pad state).
  void DesactivaSonidoFxDirect();

  void Awake() override;
  void Start() override;
  void Update() override;

private:
  AudioSource* Source() const;
  void PressedLook(bool pressed);
};
