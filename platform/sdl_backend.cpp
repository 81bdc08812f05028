#include "sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "canvas.h"
#include "clock.h"
#include "input.h"
#include "sdl_audio.h"

namespace {

// Video brings the event queue with it; the clock needs no subsystem.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

// Physical key positions, so the top-row digits are digits on every layout.
int KeyCode(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return keys::kLetterA + (sc - SDL_SCANCODE_A);
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
    return keys::kDigit0 + 1 + (sc - SDL_SCANCODE_1);
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9)
    return keys::kKeypad0 + 1 + (sc - SDL_SCANCODE_KP_1);
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return keys::kF1 + (sc - SDL_SCANCODE_F1);
  switch (sc) {
    case SDL_SCANCODE_0:
      return keys::kDigit0;
    case SDL_SCANCODE_KP_0:
      return keys::kKeypad0;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return keys::kEnter;
    case SDL_SCANCODE_ESCAPE:
      return keys::kEscape;
    case SDL_SCANCODE_SPACE:
      return keys::kSpace;
    case SDL_SCANCODE_BACKSPACE:
      return keys::kBackspace;
    case SDL_SCANCODE_TAB:
      return keys::kTab;
    case SDL_SCANCODE_LEFT:
      return 37;
    case SDL_SCANCODE_UP:
      return 38;
    case SDL_SCANCODE_RIGHT:
      return 39;
    case SDL_SCANCODE_DOWN:
      return 40;
    default:
      return -1;
  }
}

// Hands every Latin-1 code point of a UTF-8 string to the input; anything
// beyond Latin-1, and malformed bytes, are dropped.
void TypeUtf8(const char* text, TInput& input) {
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p) {
    unsigned char lead = *p++;
    int extra;
    std::uint32_t cp;
    std::uint32_t min;
    if (lead < 0x80) {
      input.TypeChar(lead);
      continue;
    } else if ((lead & 0xe0) == 0xc0) {
      extra = 1, cp = lead & 0x1f, min = 0x80;
    } else if ((lead & 0xf0) == 0xe0) {
      extra = 2, cp = lead & 0x0f, min = 0x800;
    } else if ((lead & 0xf8) == 0xf0) {
      extra = 3, cp = lead & 0x07, min = 0x10000;
    } else {
      continue;  // stray continuation byte or invalid lead
    }
    bool ok = true;
    for (int i = 0; i < extra; ++i) {
      if ((*p & 0xc0) != 0x80) {
        ok = false;  // leave the offending byte for the next round
        break;
      }
      cp = (cp << 6) | (*p++ & 0x3f);
    }
    if (ok && cp >= min && cp < 256) input.TypeChar(static_cast<int>(cp));
  }
}

std::string NoDisplayReason() {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!display || !*display) && (!wayland || !*wayland))
    return "no display to open a window on (DISPLAY is not set): ";
  return {};
}

bool DrawsNowhere(const char* driver) {
  for (const char* name : {"offscreen", "dummy", "evdev"})
    if (SDL_strcasecmp(driver, name) == 0) return true;
  return false;
}

// SDL_VIDEODRIVER may name several drivers, separated by commas.
bool AskedFor(const char* driver) {
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (!asked) return false;
  const std::size_t len = std::strlen(driver);
  for (const char* p = asked; *p;) {
    const char* end = std::strchr(p, ',');
    const std::size_t n = end ? std::size_t(end - p) : std::strlen(p);
    if (n == len && SDL_strncasecmp(p, driver, n) == 0) return true;
    if (!end) break;
    p = end + 1;
  }
  return false;
}

}  // namespace

struct TSdlBackend::TImpl {
  SDL_Window* window = nullptr;
  bool capturing = false;
  std::unique_ptr<TSdlAudio> audio;  // null: the game plays silently

  // What the window surface holds, so that a frame copies only what its
  // canvas changed since the last one. Anything else starts over whole.
  struct TShown {
    SDL_Surface* surface = nullptr;
    void* pixels = nullptr;
    int w = 0, h = 0;
    Uint32 format = 0;
    std::uint64_t canvas = 0;
    bool operator==(const TShown&) const = default;
  } shown;
  bool stale = true;  // the surface may have been replaced
  std::vector<TCanvas::TRect> damage;
  std::vector<SDL_Rect> rects;

  ~TImpl() {
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(kSubsystems);
  }

  void Capture(bool on) {
    if (capturing == on) return;
    capturing = on;
    SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE);
  }

  // M mutes and unmutes the sound; it is the back-end's key, not the game's.
  bool SoundKey(const SDL_KeyboardEvent& key) {
    if (key.keysym.sym != SDLK_m) return false;
    if (key.type == SDL_KEYDOWN && !key.repeat && audio) audio->ToggleMute();
    return true;
  }

  void Translate(const SDL_Event& ev, TInput& input) {
    switch (ev.type) {
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        if (SoundKey(ev.key)) break;
        int code = KeyCode(ev.key.keysym.scancode);
        if (code < 0) break;
        if (ev.type == SDL_KEYDOWN)
          input.KeyDown(code, ev.key.repeat != 0);
        else
          input.KeyUp(code);
        break;
      }
      case SDL_TEXTINPUT:
        TypeUtf8(ev.text.text, input);
        break;
      case SDL_MOUSEMOTION:
        input.MouseMove(ev.motion.x, ev.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (ev.button.button != SDL_BUTTON_LEFT) break;
        // Held drags keep reporting the pointer once it leaves the window.
        Capture(ev.type == SDL_MOUSEBUTTONDOWN);
        input.MouseButton(ev.type == SDL_MOUSEBUTTONDOWN);
        break;
      case SDL_WINDOWEVENT:
        switch (ev.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
            Capture(false);
            input.FocusChanged();
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            input.FocusChanged();
            break;
          case SDL_WINDOWEVENT_EXPOSED:
            // Shows the last frame again; fails harmlessly if the surface went
            // stale, and the next Present fetches a fresh one.
            SDL_UpdateWindowSurface(window);
            stale = true;
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
            stale = true;
            break;
          case SDL_WINDOWEVENT_CLOSE:
            input.CloseRequested();
            break;
          default:
            break;
        }
        break;
      case SDL_QUIT:
        input.CloseRequested();
        break;
      default:
        break;
    }
  }
};

std::unique_ptr<TSdlBackend> TSdlBackend::Open(int width, int height, const std::string& title,
                                               std::string* error) {
  auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return nullptr;
  };
  if (width <= 0 || height <= 0) return fail("window size must be positive");

  // Presents through the plain window framebuffer: under X11 this is several
  // times cheaper than going through a GL renderer.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "1");
  if (SDL_InitSubSystem(kSubsystems) != 0)
    return fail(NoDisplayReason() + "cannot start SDL video: " + SDL_GetError());
  auto impl = std::make_unique<TImpl>();
  // With no display SDL falls back to drivers that draw nowhere; the game
  // would run unseen. Only take them when asked for by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && DrawsNowhere(driver) && !AskedFor(driver))
    return fail(NoDisplayReason() + "only SDL's '" + driver + "' video driver is available");
  impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  width, height, SDL_WINDOW_SHOWN);
  if (!impl->window) return fail(std::string("cannot create the window: ") + SDL_GetError());
  if (!SDL_GetWindowSurface(impl->window))
    return fail(std::string("cannot get the window surface: ") + SDL_GetError());
  SDL_StartTextInput();
  impl->audio = TSdlAudio::Open();
  return std::unique_ptr<TSdlBackend>(new TSdlBackend(std::move(impl)));
}

TSdlBackend::TSdlBackend(std::unique_ptr<TImpl> impl) : impl_(std::move(impl)) {}

TSdlBackend::~TSdlBackend() = default;

void TSdlBackend::PumpEvents(TInput& input) {
  SDL_PumpEvents();
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) impl_->Translate(ev, input);
}

std::int32_t TSdlBackend::Millisecs() {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(SDL_GetTicks64()));
}

void TSdlBackend::WaitUntil(std::int32_t deadline, TInput& input) {
  PumpEvents(input);
  for (;;) {
    const std::int32_t remaining = Elapsed(Millisecs(), deadline);
    if (remaining <= 0) break;
    SDL_Event ev;
    if (SDL_WaitEventTimeout(&ev, remaining)) impl_->Translate(ev, input);
  }
}

void TSdlBackend::Play(TEffect effect) {
  if (impl_->audio) impl_->audio->Play(effect);
}

void TSdlBackend::Present(const TCanvas& canvas) {
  // Cheap when nothing changed; after a resize or a lost framebuffer SDL
  // hands out a fresh surface here.
  SDL_Surface* surface = SDL_GetWindowSurface(impl_->window);
  if (!surface) return;
  const int w = std::min(canvas.Width(), surface->w);
  const int h = std::min(canvas.Height(), surface->h);
  const TImpl::TShown now{surface, surface->pixels, w, h, surface->format->format, canvas.Id()};
  const bool whole = impl_->stale || !(now == impl_->shown);
  std::vector<SDL_Rect>& rects = impl_->rects;
  rects.clear();
  if (whole) {
    rects.push_back({0, 0, w, h});
  } else {
    canvas.DamageRects(impl_->damage);
    for (const TCanvas::TRect& r : impl_->damage) {
      const int x1 = std::min(r.x + r.w, w), y1 = std::min(r.y + r.h, h);
      if (r.x < x1 && r.y < y1) rects.push_back({r.x, r.y, x1 - r.x, y1 - r.y});
    }
    if (rects.empty()) return;  // the window already shows this frame
  }
  const int src_pitch = canvas.Width() * 4;
  const bool locked = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
  if (SDL_MUSTLOCK(surface) && !locked) return;
  const Uint32 format = surface->format->format;
  const auto* src = reinterpret_cast<const std::uint8_t*>(canvas.Data());
  auto* dst = static_cast<std::uint8_t*>(surface->pixels);
  const int dst_bytes = surface->format->BytesPerPixel;
  for (const SDL_Rect& r : rects) {
    const std::uint8_t* from = src + std::size_t(r.y) * src_pitch + std::size_t(r.x) * 4;
    std::uint8_t* to = dst + std::size_t(r.y) * surface->pitch + std::size_t(r.x) * dst_bytes;
    if (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888) {
      for (int y = 0; y < r.h; ++y)
        std::memcpy(to + std::size_t(y) * surface->pitch, from + std::size_t(y) * src_pitch,
                    std::size_t(r.w) * 4);
    } else {
      SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_ARGB8888, from, src_pitch, format, to,
                        surface->pitch);
    }
  }
  if (locked) SDL_UnlockSurface(surface);
  if (whole)
    SDL_UpdateWindowSurface(impl_->window);
  else
    SDL_UpdateWindowSurfaceRects(impl_->window, rects.data(), int(rects.size()));
  impl_->shown = now;
  impl_->stale = false;
}
