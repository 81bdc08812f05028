/*
 * Opens SDL_mixer with stderr silenced, loads each listed sound into a chunk, and plays them on
 * mixer voices; phrase sounds go to voice 0 or 1, kept apart from general play by
 * Mix_ReserveChannels. Chunks and phrase flags share their indices with the sound list, and a null
 * chunk marks a failed load. OnMixed installs a post-mix callback that reads the hook from the
 * implementation on every buffer.
 */
#include "sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int kVoiceVolume = int(MIX_MAX_VOLUME * mixer::kVoiceVolume);

// Audio libraries report a missing sound card on standard error by
// themselves (ALSA does); the game keeps quiet about it.
class TQuietStderr {
 public:
  TQuietStderr() {
    // Flushing first keeps output already buffered from going to /dev/null.
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
      dup2(null, STDERR_FILENO);
      close(null);
    }
  }
  // Restores stderr only if the constructor's dup succeeded.
  ~TQuietStderr() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  TQuietStderr(const TQuietStderr&) = delete;
  TQuietStderr& operator=(const TQuietStderr&) = delete;

 private:
  int saved_;
};

}  // namespace

struct TSdlAudio::TImpl {
  std::vector<Mix_Chunk*> chunks;
  std::vector<bool> phrases;
  TMixHook hook = nullptr;
  void* hook_user = nullptr;

  ~TImpl() {
    // Removing the hook and halting every channel first keeps the mixer off the chunks while they
    // are freed.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (Mix_Chunk* chunk : chunks)
      if (chunk) Mix_FreeChunk(chunk);
    const TQuietStderr quiet;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
};

std::unique_ptr<TSdlAudio> TSdlAudio::Open(const TSoundList& sounds) {
  {
    const TQuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, kBufferFrames, nullptr, 0) != 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return nullptr;
    }
  }
  auto impl = std::make_unique<TImpl>();
  Mix_AllocateChannels(mixer::kVoices);
  Mix_ReserveChannels(mixer::kPhraseVoices);
  Mix_Volume(-1, kVoiceVolume);
  for (const TSoundFile& sound : sounds) {
    // A failed load pushes null, keeping indices aligned, and Loaded reports false for it.
    impl->chunks.push_back(Mix_LoadWAV(sound.path.c_str()));
    impl->phrases.push_back(sound.phrase);
  }
  return std::unique_ptr<TSdlAudio>(new TSdlAudio(std::move(impl)));
}

TSdlAudio::TSdlAudio(std::unique_ptr<TImpl> impl) : impl_(std::move(impl)) {}

TSdlAudio::~TSdlAudio() = default;

bool TSdlAudio::Loaded(int sound) const {
  return sound >= 0 && std::size_t(sound) < impl_->chunks.size() && impl_->chunks[sound];
}

void TSdlAudio::Play(int sound) {
  if (muted_ || !Loaded(sound)) return;
  Mix_Chunk* chunk = impl_->chunks[sound];
  int voice = -1;
  // A phrase takes voice 1 only when 0 is busy and 1 free, else voice 0, cutting off what plays
  // there; other sounds take any free unreserved voice.
  if (impl_->phrases[sound]) voice = Mix_Playing(0) && !Mix_Playing(1) ? 1 : 0;
  Mix_PlayChannel(voice, chunk, 0);
}

void TSdlAudio::OnMixed(TMixHook hook, void* user) {
  Mix_SetPostMix(nullptr, nullptr);  // waits for a mix under way
  impl_->hook = hook;
  impl_->hook_user = user;
  // The callback gets the TImpl, not this object; bytes / 2 counts 16-bit samples over both
  // channels.
  Mix_SetPostMix(
      [](void* impl, Uint8* stream, int bytes) {
        const auto* self = static_cast<TImpl*>(impl);
        if (self->hook)
          self->hook(self->hook_user, reinterpret_cast<const std::int16_t*>(stream), bytes / 2);
      },
      impl_.get());
}

void TSdlAudio::ToggleMute() {
  muted_ = !muted_;
  // Muting stops sounds already playing; unmuting restarts none.
  if (muted_) Mix_HaltChannel(-1);
}
