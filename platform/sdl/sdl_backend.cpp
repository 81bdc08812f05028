#include "sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "canvas.h"
#include "clock.h"
#include "image.h"
#include "input.h"
#include "sdl_audio.h"
#include "view.h"
#include "window_present.h"

namespace {

// Video brings the event queue with it; the clock needs no subsystem.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

// Physical key positions, so the top-row digits are digits on every layout;
// LayoutKeyCode then reads letters by the layout.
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
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
      return keys::kShift;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
      return keys::kControl;
    case SDL_SCANCODE_LEFT:
      return keys::kLeft;
    case SDL_SCANCODE_UP:
      return keys::kUp;
    case SDL_SCANCODE_RIGHT:
      return keys::kRight;
    case SDL_SCANCODE_DOWN:
      return keys::kDown;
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
    }
    if ((lead & 0xe0) == 0xc0) {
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
  int canvas_w = 0, canvas_h = 0;
  bool capturing = false;
  std::unique_ptr<TSdlAudio> audio;  // null: the game plays silently
  Uint64 pumped_at = ~Uint64(0);
  TWindowPresenter presenter;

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

  // Keys the window keeps for itself: they never reach the game, not even
  // as a press of their own key.
  bool WindowKey(const SDL_KeyboardEvent& key) {
    const SDL_Scancode sc = key.keysym.scancode;
    const bool enter = sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER;
    const bool alt_enter = enter && (key.keysym.mod & KMOD_ALT) && key.type == SDL_KEYDOWN;
    if (sc != SDL_SCANCODE_F11 && !alt_enter) return false;
    if (key.type == SDL_KEYDOWN && !key.repeat) ToggleFullscreen();
    return true;
  }

  // Desktop fullscreen; SDL gives the window its earlier size back after.
  void ToggleFullscreen() {
    const Uint32 full = SDL_WINDOW_FULLSCREEN_DESKTOP;
    const bool is_full = (SDL_GetWindowFlags(window) & full) == full;
    SDL_SetWindowFullscreen(window, is_full ? 0 : full);
    presenter.Invalidate();
  }

  // Pointer positions in canvas pixels, whatever the window's size.
  void MouseMove(int x, int y, TInput& input) {
    int window_w = 0, window_h = 0, pixels_w = 0, pixels_h = 0;
    SDL_GetWindowSize(window, &window_w, &window_h);
    SDL_GetWindowSizeInPixels(window, &pixels_w, &pixels_h);
    const TView view(canvas_w, canvas_h, pixels_w, pixels_h, window_w, window_h);
    input.MouseMove(view.CanvasX(x), view.CanvasY(y));
  }

  void Translate(const SDL_Event& ev, TInput& input) {
    switch (ev.type) {
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        if (SoundKey(ev.key) || WindowKey(ev.key)) break;
        const SDL_Keycode sym = ev.key.keysym.sym;
        // A sym beyond Unicode (SDLK_SCANCODE_MASK) is no character.
        const std::uint32_t layout_char = sym > 0 && sym < 0x110000 ? std::uint32_t(sym) : 0;
        const int code = keys::LayoutKeyCode(KeyCode(ev.key.keysym.scancode), layout_char);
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
        MouseMove(ev.motion.x, ev.motion.y, input);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (ev.button.button == SDL_BUTTON_RIGHT) input.RightButton(ev.type == SDL_MOUSEBUTTONDOWN);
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
          case SDL_WINDOWEVENT_MINIMIZED:
            // SDL's 32-bit tick count, the same reading as Millisecs().
            input.Minimised(std::int32_t(ev.window.timestamp));
            break;
          case SDL_WINDOWEVENT_EXPOSED:
            // Shows the last frame again; fails harmlessly if the surface went
            // stale, and the next Present fetches a fresh one.
            SDL_UpdateWindowSurface(window);
            presenter.Invalidate();
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
            presenter.Invalidate();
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
  impl->canvas_w = width;
  impl->canvas_h = height;
  impl->window =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!impl->window) return fail(std::string("cannot create the window: ") + SDL_GetError());
  // Smaller than half the canvas, the texts stop being legible.
  SDL_SetWindowMinimumSize(impl->window, width / 2, height / 2);
  if (!SDL_GetWindowSurface(impl->window))
    return fail(std::string("cannot get the window surface: ") + SDL_GetError());
  SDL_StartTextInput();
  return std::unique_ptr<TSdlBackend>(new TSdlBackend(std::move(impl)));
}

TSdlBackend::TSdlBackend(std::unique_ptr<TImpl> impl) : impl_(std::move(impl)) {}

TSdlBackend::~TSdlBackend() = default;

void TSdlBackend::PumpEvents(TInput& input) {
  // The game asks for input several times a frame, and each read of the X
  // connection costs a system call or more: read it at most once a
  // millisecond. The queue itself is always emptied.
  const Uint64 now = SDL_GetTicks64();
  if (now != impl_->pumped_at) {
    impl_->pumped_at = now;
    SDL_PumpEvents();
  }
  SDL_Event ev;
  while (SDL_PeepEvents(&ev, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1)
    impl_->Translate(ev, input);
}

std::int32_t TSdlBackend::Millisecs() {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(SDL_GetTicks64()));
}

void TSdlBackend::WaitUntil(std::int32_t deadline, TInput& input) {
  PumpEvents(input);
  for (;;) {
    const std::int32_t remaining = Elapsed(Millisecs(), deadline);
    if (remaining <= 0) break;
    // A plain sleep: SDL's own wait reads the X connection over and over,
    // which costs more than the frame itself on an idle screen. Nothing
    // reads the input before the deadline, so taking it in after is the same.
    SDL_Delay(Uint32(remaining));
  }
  PumpEvents(input);
}

void TSdlBackend::LoadSounds(const TSoundList& sounds) {
  impl_->audio = TSdlAudio::Open(sounds);
}

void TSdlBackend::Play(int sound) {
  if (impl_->audio) impl_->audio->Play(sound);
}

std::string TSdlBackend::ClipboardText() {
  char* text = SDL_GetClipboardText();  // "" when empty or on failure, never null
  std::string result = text ? text : "";
  SDL_free(text);
  return result;
}

void TSdlBackend::SetClipboardText(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) != 0)
    std::fprintf(stderr, "clipboard: %s\n", SDL_GetError());
}

void TSdlBackend::Present(const TCanvas& canvas) {
  impl_->presenter.Present(impl_->window, canvas);
}

void TSdlBackend::ToggleFullscreen() {
  impl_->ToggleFullscreen();
}

void TSdlBackend::SetIcon(const TImage& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != std::size_t(image.width) * image.height * 4)
    return;
  // SDL copies the pixels; the surface only borrows them meanwhile.
  SDL_Surface* icon =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                         image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!icon) return;
  SDL_SetWindowIcon(impl_->window, icon);
  SDL_FreeSurface(icon);
}
