// A sound backend opened on another thread: the opening does not hold up the caller, and every
// call reaches the backend once it is open, in the order made.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/OpeningAudioBackend.h"

namespace {
// Turns each call into one text entry, so a single vector comparison checks both the order and the
// source ids. The vector has no lock, so it must not be read while the wrapping backend may still
// be forwarding calls.
struct Recorder final : AudioBackend {
  std::vector<std::string> calls;
  void Play(SourceId s, const AudioClipPtr&, float t, bool loop) override {
    // std::to_string writes a float with six decimals, so Play(7, nullptr, 0.25f, true) is
    // recorded as "play 7 0.250000 loop".
    calls.push_back("play " + std::to_string(s) + " " + std::to_string(t) + (loop ? " loop" : ""));
  }
  void PlayOneShot(SourceId s, const AudioClipPtr&, float) override { calls.push_back("shot " + std::to_string(s)); }
  void Stop(SourceId s) override { calls.push_back("stop " + std::to_string(s)); }
  void Pause(SourceId s) override { calls.push_back("pause " + std::to_string(s)); }
  void UnPause(SourceId s) override { calls.push_back("unpause " + std::to_string(s)); }
  void SetVolume(SourceId s, float) override { calls.push_back("volume " + std::to_string(s)); }
  void SetPitch(SourceId s, float) override { calls.push_back("pitch " + std::to_string(s)); }
  void SetMute(SourceId s, bool) override { calls.push_back("mute " + std::to_string(s)); }
  void SetLoop(SourceId s, bool) override { calls.push_back("loop " + std::to_string(s)); }
  void Release(SourceId s) override { calls.push_back("release " + std::to_string(s)); }
  void SetListenerVolume(float) override { calls.push_back("listener"); }
};

TEST(OpeningAudioBackend, OpensElsewhereAndPassesEveryCallOnInOrder) {
  auto recorder = std::make_shared<Recorder>();
  std::atomic<std::thread::id> openedOn{};
  {
    // Lives in an inner scope so that its destructor, which must see the opening and the queued
    // calls through, has run before the recorder is read.
    OpeningAudioBackend backend([&] {
      openedOn = std::this_thread::get_id();
      return recorder;
    });
    backend.SetListenerVolume(0.5f);
    backend.SetVolume(7, 1.0f);
    backend.Play(7, nullptr, 0.25f, true);
    backend.PlayOneShot(7, nullptr, 1.0f);
    backend.Pause(7);
    backend.UnPause(7);
    backend.Stop(7);
    backend.Release(7);
  }
  // A default thread id also differs from this thread's, so this line alone would pass if the
  // opener never ran; the recorded calls below prove that it did.
  EXPECT_NE(openedOn.load(), std::this_thread::get_id());
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"listener", "volume 7", "play 7 0.250000 loop", "shot 7",
                                                        "pause 7", "unpause 7", "stop 7", "release 7"}));

  // A device that cannot open leaves silence; one never used is still waited for.
  OpeningAudioBackend silent([] { return std::shared_ptr<AudioBackend>(); });
  // Nothing to compare here: the test passes if playing on a null backend does not crash.
  silent.Play(1, nullptr, 0.0f, false);
  std::atomic<bool> opened{false};
  { OpeningAudioBackend unused([&] { return opened = true, std::shared_ptr<AudioBackend>(); }); }
  // The flag is set inside the opener, so it can be true here only if the destructor waited for
  // the opening to run.
  EXPECT_TRUE(opened);
}
}  // namespace
