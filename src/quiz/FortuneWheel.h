#pragma once
// The gift window's prize wheel.
// For the window protocol: the start button is the public field `startButton` (a Ref<GameObject>);
// it is the window's entry part (WindowEntryPart), so a window's "Entry" finds it on the window or
// its active descendants and activates that button, so the player can spin once the window is in.
// A spin turns `disc` clockwise for `spinSeconds` (easing out) and lands with one segment under
// the pointer at the top; WheelHelper.startAnim(segment) hides the pointer and flies the
// segment's icon to the centre, the prize goes to the game manager and is stored, and the
// continue button appears. Continue closes the gift window and reopens the game window. Segment i
// is centred i * 360 / n degrees clockwise from the pointer when the disc is unturned.
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "windows/WindowEntryPart.h"

class AudioSource;
class Text;
class WheelHelper;

class FortuneWheel : public WindowEntryPart {
public:
  enum class PrizeKind { LIVES, COINS, BOMBS, MAGNIFIERS };
  struct Prize {
    PrizeKind kind = PrizeKind::COINS;
    int amount = 0;
  };

  Ref<GameObject> startButton;     // the control that starts a spin (scene); Entry activates it
  Ref<GameObject> continueButton;  // shown once the prize is granted (scene)
  Ref<GameObject> disc;            // the turning part: segments and their icons (scene)
  Ref<WheelHelper> helper;         // the icons and the pointer (scene)
  Ref<Text> resultLabel;           // says what was won, in the player's language (scene)
  Ref<GameObject> gameWindow;      // the window Continue returns to (scene: the game window)
  Ref<AudioSource> source;         // plays the clips below (scene; may be empty)
  AudioClipPtr spinClip, prizeClip;
  std::vector<Prize> prizes;       // one per segment, clockwise from the top (scene)
  float spinSeconds = 3.0f;        // how long a spin turns
  int extraTurns = 4;              // whole turns before the last part of a spin

  // The start button's handler: hides it and spins to a segment drawn at random. Ignored while
  // turning, once this opening's prize is won, and without prizes.
  void Spin();
  // The same, landing on segment index (tests and scripted play); an index outside `prizes` is
  // ignored with an error line.
  void SpinTo(int index);
  // The continue button's handler: closes the gift window and opens `gameWindow` after 0.4 s.
  void Continue();

  // The segment under the pointer for the disc's current angle (-1 without prizes or disc).
  int SegmentUnderPointer() const;
  bool IsSpinning() const { return spinning_; }
  // The segment won at this opening of the window, or -1.
  int WonSegment() const { return won_; }
  // "+2" style caption of a segment, and the sentence that announces a prize (0 Spanish, else English).
  static std::string Caption(const Prize& prize);
  static std::string Announcement(const Prize& prize, int language);

  void Update() override;
  // The window came in: the start button shows.
  void OnWindowEntry() override;

private:
  void Land();
  void Grant(const Prize& prize);
  void Play(const AudioClipPtr& clip);
  bool WindowOpen() const;

  bool spinning_ = false;
  bool wasOpen_ = false;
  int target_ = -1;
  int won_ = -1;
  float elapsed_ = 0.0f;
  float fromAngle_ = 0.0f;
  float toAngle_ = 0.0f;
};
