#pragma once
// The ear of the scene: one master volume over every source (0..1). The engine passes changes on
// to the backend each frame; it does not change any source's playback state.
struct AudioListener {
  static inline float volume = 1.0f;
};
