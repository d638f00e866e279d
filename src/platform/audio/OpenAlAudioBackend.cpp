/*
 * Turns playback commands into OpenAL sources and buffers. A command passes MakeCurrent before it
 * touches OpenAL, so without a context it ends there. Volume, pitch and mute live in the Voice
 * stored under the SourceId and reach its sources through Apply, so they outlast a stopped clip
 * and also govern one-shots started later. Samples go from Decode into the cache kept by Buffer,
 * and sources playing the same clip share one buffer. Finished one-shots are collected when the
 * next one starts, or by Stop, Release or the destructor.
 */
#include "platform/audio/OpenAlAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#if __has_include(<AL/alext.h>)
#include <AL/alext.h>  // the loopback device of the tests (OpenAL Soft)
#endif
#include <sndfile.h>

#include "platform/core/Debug.h"
#include "platform/media/MediaLibraries.h"

namespace {
// The samples of a clip as 16-bit mono or stereo (more channels keep the first two), or empty.
std::vector<int16_t> Decode(const AudioClip& clip, int& channels, int& frequency) {
  std::vector<float> samples;
  channels = clip.channels;
  frequency = clip.frequency;
  if (!clip.path.empty()) {
    SF_INFO info{};
    SNDFILE* file = sf_open(clip.path.c_str(), SFM_READ, &info);
    if (!file) {
      Debug::LogError("Sound: cannot decode \"" + clip.path + "\": " + sf_strerror(nullptr));
      return {};
    }
    channels = info.channels;
    frequency = info.samplerate;
    samples.resize(size_t(info.frames) * size_t(info.channels));
    sf_count_t read = sf_readf_float(file, samples.data(), info.frames);
    // The read may deliver fewer frames than the header announced; cutting to the real count keeps
    // trailing zeros from playing as silence.
    samples.resize(size_t(std::max<sf_count_t>(read, 0)) * size_t(info.channels));
    sf_close(file);
  } else {
    samples = clip.samples;
  }
  // Also guards the division by channels below.
  if (channels < 1 || frequency < 1) return {};
  int kept = std::min(channels, 2);
  size_t frames = samples.size() / size_t(channels);
  std::vector<int16_t> out(frames * size_t(kept));
  // The stride is the clip's own channel count: 12 samples in 3 channels make 4 frames, of which 8
  // values are kept. Clamping comes before scaling because 1.5 would overflow 16 bits; it becomes
  // 32767.
  for (size_t f = 0; f < frames; ++f)
    for (int c = 0; c < kept; ++c)
      out[f * size_t(kept) + size_t(c)] =
          int16_t(std::lround(std::clamp(samples[f * size_t(channels) + size_t(c)], -1.0f, 1.0f) * 32767.0f));
  // Only now may channels change: the loop above still needed the original count as its stride.
  channels = kept;
  return out;
}

void SayNoDeviceOnce() {
  static bool said = false;
  if (!std::exchange(said, true)) Debug::LogError("No sound device could be opened; the game plays on silently.");
}
}  // namespace

// Each failure leaves context_ null, which is the one sign of silence that IsSilent and
// MakeCurrent test.
OpenAlAudioBackend::OpenAlAudioBackend() {
  if (!MediaLibraries::Open(MediaLibrary::OpenAl) || !MediaLibraries::Open(MediaLibrary::SndFile)) {
    SayNoDeviceOnce();
    return;
  }
  device_ = alcOpenDevice(nullptr);
  if (device_) context_ = alcCreateContext(device_, nullptr);
  if (!context_) {
    // Closed here because the destructor returns early without a context and would leave the
    // device open.
    if (device_) alcCloseDevice(device_);
    device_ = nullptr;
    SayNoDeviceOnce();
    return;
  }
  MakeCurrent();
}

// Writes no error itself: a failure shows as a null context_, which Loopback reports.
OpenAlAudioBackend::OpenAlAudioBackend(LoopbackTag, int frequency) {
  loopback_ = true;
#ifdef ALC_SOFT_loopback
  if (!MediaLibraries::Open(MediaLibrary::OpenAl) || !MediaLibraries::Open(MediaLibrary::SndFile)) return;
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return;
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  if (!open || !(device_ = open(nullptr))) return;
  // Pairs of key and value ended by 0. Stereo and float fix the layout RenderSamples writes, two
  // floats per frame.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                               ALC_FREQUENCY, frequency, 0};
  context_ = alcCreateContext(device_, attributes);
  if (!context_) {
    alcCloseDevice(device_);
    device_ = nullptr;
    return;
  }
  MakeCurrent();
#else
  (void)frequency;  // the browser's OpenAL has no loopback device
#endif
}

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Loopback(int frequency) {
  // The constructor is private, so std::make_unique cannot reach it.
  std::unique_ptr<OpenAlAudioBackend> backend(new OpenAlAudioBackend(LoopbackTag{}, frequency));
  if (backend->IsSilent()) {
    Debug::LogError("Sound: OpenAL Soft offers no loopback device.");
    return nullptr;
  }
  return backend;
}

OpenAlAudioBackend::~OpenAlAudioBackend() {
  if (!MakeCurrent()) return;
  // Sources go before buffers, since OpenAL refuses to delete a buffer still attached to a source.
  // The context is then made non-current before it is destroyed, and the device closes last.
  for (auto& [id, voice] : voices_) {
    if (voice.clip) alDeleteSources(1, &voice.clip);
    for (Shot& shot : voice.shots) alDeleteSources(1, &shot.source);
  }
  for (auto& [clip, decoded] : buffers_) alDeleteBuffers(1, &decoded.buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

// OpenAL calls act on whichever context is current, so another backend in the process may have
// switched it since the last call.
bool OpenAlAudioBackend::MakeCurrent() {
  if (!context_) return false;
  if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
  return true;
}

// At 44100 Hz, 441 frames are 10 ms and fill 882 floats. When it returns false, out is untouched.
bool OpenAlAudioBackend::RenderSamples(float* out, int frames) {
  if (!loopback_ || !MakeCurrent() || frames <= 0) return false;
#ifndef ALC_SOFT_loopback
  (void)out;
  return false;
#else
  static auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(device_, "alcRenderSamplesSOFT"));
  if (!render) return false;
  render(device_, out, frames);
  return true;
#endif
}

ALuint OpenAlAudioBackend::NewSource() {
  ALuint source = 0;
  alGenSources(1, &source);
  // Interface sounds are not placed in space: no distance fading, no panning.
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
  return source;
}

// Returns 0 for a clip without playable samples; callers must check for it before playing.
ALuint OpenAlAudioBackend::Buffer(const AudioClipPtr& clip) {
  if (auto it = buffers_.find(clip.get()); it != buffers_.end()) {
    // The key is a bare address, which a new clip may get after the old one is freed. The weak
    // pointer tells them apart: if it no longer leads to this clip, the entry is stale and is
    // decoded anew.
    if (it->second.clip.lock() == clip) return it->second.buffer;
    alDeleteBuffers(1, &it->second.buffer);
    buffers_.erase(it);
  }
  int channels = 1, frequency = 44100;
  std::vector<int16_t> pcm = Decode(*clip, channels, frequency);
  ALuint buffer = 0;
  if (!pcm.empty()) {
    alGenBuffers(1, &buffer);
    alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 ALsizei(pcm.size() * sizeof(int16_t)), frequency);
  }
  // Remembered even when empty, so a clip that cannot be decoded says so once.
  buffers_[clip.get()] = Decoded{clip, buffer};
  return buffer;
}

void OpenAlAudioBackend::ApplyAll(const Voice& voice) const {
  if (voice.clip) Apply(voice, voice.clip, 1.0f);
  for (const Shot& shot : voice.shots) Apply(voice, shot.source, shot.volumeScale);
}

void OpenAlAudioBackend::Apply(const Voice& voice, ALuint source, float volumeScale) const {
  // Muting sets the gain to 0 and leaves the source running, so unmuting continues in place.
  // Otherwise volume 0.5 with scale 0.8 gives 0.4.
  alSourcef(source, AL_GAIN, voice.mute ? 0.0f : std::max(voice.volume * volumeScale, 0.0f));
  // OpenAL wants a positive pitch; the engine holds a clip at pitch 0 and so does a tiny one.
  alSourcef(source, AL_PITCH, std::max(std::abs(voice.pitch), 1e-3f));
}

void OpenAlAudioBackend::SweepFinishedShots() {
  for (auto& [id, voice] : voices_)
    std::erase_if(voice.shots, [](const Shot& shot) {
      ALint state = 0;
      alGetSourcei(shot.source, AL_SOURCE_STATE, &state);
      // Paused one-shots are not AL_STOPPED, so they survive the sweep and can be resumed.
      if (state != AL_STOPPED) return false;
      alDeleteSources(1, &shot.source);
      return true;
    });
}

void OpenAlAudioBackend::Play(SourceId id, const AudioClipPtr& clip, float time, bool loop) {
  if (!clip || !MakeCurrent()) return;
  Voice& voice = voices_[id];
  voice.loop = loop;
  if (!voice.clip) voice.clip = NewSource();
  // OpenAL rejects a new buffer on a playing or paused source, so it is stopped first.
  alSourceStop(voice.clip);
  ALuint buffer = Buffer(clip);
  // A buffer of 0 detaches the previous clip, so a clip that cannot be decoded leaves the source
  // empty.
  alSourcei(voice.clip, AL_BUFFER, ALint(buffer));
  if (!buffer) return;
  alSourcei(voice.clip, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  Apply(voice, voice.clip, 1.0f);
  // An offset set on a source that is not playing takes effect at the alSourcePlay that follows.
  alSourcef(voice.clip, AL_SEC_OFFSET, std::max(time, 0.0f));
  alSourcePlay(voice.clip);
}

void OpenAlAudioBackend::PlayOneShot(SourceId id, const AudioClipPtr& clip, float volumeScale) {
  if (!clip || !MakeCurrent()) return;
  // Frees finished sources before another one is requested.
  SweepFinishedShots();
  ALuint buffer = Buffer(clip);
  if (!buffer) return;
  Voice& voice = voices_[id];
  // Looping stays at OpenAL's default of off; a looping one-shot would never reach AL_STOPPED and
  // never be swept.
  Shot shot{NewSource(), volumeScale};
  alSourcei(shot.source, AL_BUFFER, ALint(buffer));
  Apply(voice, shot.source, volumeScale);
  alSourcePlay(shot.source);
  voice.shots.push_back(shot);
}

// Keeps the voice, its settings and its clip source for the next Play, whereas Release drops them
// all.
void OpenAlAudioBackend::Stop(SourceId id) {
  auto it = voices_.find(id);
  if (it == voices_.end() || !MakeCurrent()) return;
  if (it->second.clip) alSourceStop(it->second.clip);
  for (Shot& shot : it->second.shots) alDeleteSources(1, &shot.source);  // deleting stops it
  it->second.shots.clear();
}

void OpenAlAudioBackend::Pause(SourceId id) {
  auto it = voices_.find(id);
  if (it == voices_.end() || !MakeCurrent()) return;
  if (it->second.clip) alSourcePause(it->second.clip);
  for (Shot& shot : it->second.shots) alSourcePause(shot.source);
}

void OpenAlAudioBackend::UnPause(SourceId id) {
  auto it = voices_.find(id);
  if (it == voices_.end() || !MakeCurrent()) return;
  auto resume = [](ALuint source) {
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    // Only paused sources are resumed: alSourcePlay would start a finished one again from its
    // beginning.
    if (state == AL_PAUSED) alSourcePlay(source);
  };
  if (it->second.clip) resume(it->second.clip);
  for (Shot& shot : it->second.shots) resume(shot.source);
}

void OpenAlAudioBackend::SetVolume(SourceId id, float volume) {
  if (!MakeCurrent()) return;
  // Creates the voice if needed, so a volume set before the first Play is stored and applied then.
  // SetPitch and SetMute work alike.
  Voice& voice = voices_[id];
  voice.volume = volume;
  ApplyAll(voice);
}

void OpenAlAudioBackend::SetPitch(SourceId id, float pitch) {
  if (!MakeCurrent()) return;
  Voice& voice = voices_[id];
  voice.pitch = pitch;
  ApplyAll(voice);
}

void OpenAlAudioBackend::SetMute(SourceId id, bool mute) {
  if (!MakeCurrent()) return;
  Voice& voice = voices_[id];
  voice.mute = mute;
  ApplyAll(voice);
}

void OpenAlAudioBackend::SetLoop(SourceId id, bool loop) {
  if (!MakeCurrent()) return;
  Voice& voice = voices_[id];
  voice.loop = loop;
  // Without a clip source there is nothing to tell yet; Play sets looping from its own argument.
  if (voice.clip) alSourcei(voice.clip, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

// After this the id is unknown again, and a later call with it starts from default settings.
void OpenAlAudioBackend::Release(SourceId id) {
  auto it = voices_.find(id);
  if (it == voices_.end() || !MakeCurrent()) return;
  if (it->second.clip) alDeleteSources(1, &it->second.clip);
  for (Shot& shot : it->second.shots) alDeleteSources(1, &shot.source);
  voices_.erase(it);
}

void OpenAlAudioBackend::SetListenerVolume(float volume) {
  // The listener's gain multiplies that of every source in the context, so no voice needs
  // updating.
  if (MakeCurrent()) alListenerf(AL_GAIN, std::max(volume, 0.0f));
}
