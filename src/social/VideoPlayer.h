#pragma once
// The in-game video player of the more-games list: plays one of the studio's clips, a picture
// sequence from Resources/Videos/<code>/ (frames "frame_NN" at the rate "clip.txt" gives) with
// its soundtrack (Sounds/<code>), on the image `pantalla`. It plays while the window around it is
// open: every opening starts the clip from its first frame with its sound, looping, and a closing
// stops the sound. A code without pictures shows nothing and writes one error line.
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/resources/Sprite.h"
#include "platform/ui/Image.h"

class VideoPlayer : public Component {
public:
  Ref<Image> pantalla;       // shows the frames (scene)
  Ref<AudioSource> sonido;   // plays the soundtrack (scene)
  std::string codigo;        // the clip on show (the scene may name one to start with)

  // Loads the clip with that code (no change when it is the one loaded); true when it has frames.
  bool Load(const std::string& code);
  int FrameCount() const { return int(frames_.size()); }
  // The frame on show, from 0; -1 while nothing plays.
  int CurrentFrame() const { return playing_ ? current_ : -1; }
  bool IsPlaying() const { return playing_; }

  void Start() override;  // loads `codigo` when the scene names a clip
  void Update() override;

private:
  void Show(int frame);
  std::vector<SpritePtr> frames_;
  float framesPerSecond_ = 12.0f;
  float elapsed_ = 0.0f;
  int current_ = 0;
  bool playing_ = false;
};
