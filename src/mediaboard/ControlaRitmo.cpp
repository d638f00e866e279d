/*
 * Prepares two rows of BotonSonidos in Awake and sets them off in Start by tapping each one from
 * code. Awake has to come first, because the tap chooses its branch by modoSonido and loads the
 * clip stored in the button.
 */
#include "mediaboard/ControlaRitmo.h"

#include "mediaboard/BotonSonidos.h"
#include "mediaboard/MediaBoard.h"
#include "platform/audio/AudioSource.h"

namespace {
BotonSonidos* SoundsOf(const Ref<GameObject>& b) { return b ? b->GetComponent<BotonSonidos>() : nullptr; }

void SetUp(const std::vector<Ref<GameObject>>& buttons, const std::vector<AudioClipPtr>& clips,
           BotonSonidos::TIPO_BOTON mode, bool sequencer) {
  for (size_t i = 0; i < buttons.size(); ++i) {
    BotonSonidos* b = SoundsOf(buttons[i]);
    if (!b) continue;
    // A button beyond the clip list stays without a clip rather than reading past the list.
    b->sonido = i < clips.size() ? clips[i] : nullptr;
    if (AudioSource* s = MediaBoard::SourceOf(buttons[i])) s->loop = false, s->volume = 0.0f;
    b->modoSonido = mode;
    if (sequencer) b->esSecuenciador = true;
  }
}

void StartAll(const std::vector<Ref<GameObject>>& buttons, float volume, bool sonando) {
  for (auto& button : buttons) {
    BotonSonidos* b = SoundsOf(button);
    if (!b) continue;
    if (AudioSource* s = MediaBoard::SourceOf(button)) s->volume = volume;
    // Must be set before the tap: false sends SuenaSonidoLoop into its start branch, while true
    // would make it stop the loop.
    b->sonando = sonando;
    b->SuenaSonido();
  }
}
}  // namespace

void ControlaRitmo::Awake() {
  SetUp(BotonesRitmosLoops, clipLoops, BotonSonidos::LOOP, true);
  SetUp(BotonesSamplesFX, clipFx, BotonSonidos::FX_DIRECT, false);
}

void ControlaRitmo::Start() {
  StartAll(BotonesRitmosLoops, 1.0f, false);
  // The tap plays these effects once, but at volume 0, so they are not heard.
  StartAll(BotonesSamplesFX, 0.0f, true);
}
