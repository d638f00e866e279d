#pragma once
// What the quiz asks of advertising, without knowing who serves it: the ad manager (ads/) is the
// current one while it lives. With none (a scene without ads, most tests) the quiz asks nothing.
class QuizAds {
public:
  static inline QuizAds* current = nullptr;

  // A level was laid out: the interstitial its pacing may show.
  virtual void LevelInterstitial() = 0;
  // The player asked for a rewarded video that pays a bomb (else a magnifier).
  virtual void PowerUpVideo(bool bomb) = 0;
  // The connection is back: advertising starts again.
  virtual void Restart() = 0;

protected:
  ~QuizAds() = default;
};
