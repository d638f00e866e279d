#pragma once
// What the windows ask of the game that hosts them, without knowing it: the game manager (quiz/)
// is the current host while it lives. With none (a scene without the quiz) a window plays no
// sound of its own, the music is left alone and the menu handlers do nothing.
#include "platform/audio/AudioClip.h"

class GameObject;

class WindowHost {
public:
  static inline WindowHost* current = nullptr;

  // The windows the menu handlers move between.
  enum class Menu { MAIN, MORE_GAMES, SHOP, SHOP_IN_GAME, GAME };
  virtual GameObject* MenuWindow(Menu which) const = 0;
  // Play, more games and the shop need the network.
  virtual bool MenuNeedsNetwork() const = 0;
  // Shows the no-connection notice.
  virtual void ShowOffline() = 0;
  // Starts playing (the play button), with the game's music.
  virtual void Play() = 0;
  // The player's sound-effects switch.
  virtual bool SoundOn() const = 0;
  // Stops the music now; plays clip as the music.
  virtual void StopMusic() = 0;
  virtual void ChangeMusic(const AudioClipPtr& clip) = 0;

protected:
  ~WindowHost() = default;
};
