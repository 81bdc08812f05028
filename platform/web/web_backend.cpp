/*
 * Connects the game to its browser page through the page calls. Events come in by draining
 * cv_next_event. Pixels go out as RGBA rows through cv_put_rows. Sound, clipboard, date and touch
 * requests each go straight to their own page call. Present keeps state between frames: the id of
 * the canvas last presented decides whether the whole canvas or only its damage rects are sent. A
 * single staging buffer, grown by PrepareToPresent and never shrunk, is reused for every rect.
 */
#include "web_backend.h"

#include <emscripten.h>

#include <cmath>
#include <cstring>

#include "canvas.h"
#include "clock.h"
#include "input.h"
#include "page_calls.h"
#include "page_events.h"
#include "touch_layout.h"
#include "web_keys.h"

void TWebBackend::SetClipboardText(const std::string& text) {
  cv_copy(text.c_str());
}

TDate TWebBackend::LocalDate() {
  return DateOfKey(cv_local_date());
}

std::string TWebBackend::ClipboardText() {
  return TextFromPage(cv_pasted);
}

void TWebBackend::LoadSounds(const TSoundList& sounds) {
  cv_mixer(mixer::kVoices, mixer::kVoiceVolume);
  for (const TSoundFile& sound : sounds) cv_sound_file(sound.path.c_str());
}

// Loops until the page reports kNone, so every event queued since the last pump is handed over in
// queue order in one call; each cv_next_event overwrites ints and code.
void TWebBackend::PumpEvents(TInput& input) {
  int ints[2];
  char code[32];
  for (;;) {
    switch (cv_next_event(ints, code, sizeof code)) {
      case kNone:
        return;
      case kMove:
        input.MouseMove(ints[0], ints[1]);
        break;
      case kButton:
        // Only button 0 (left) and button 2 (right) are passed on, any other is dropped; a nonzero
        // ints[1] means pressed.
        if (ints[0] == 0) input.MouseButton(ints[1] != 0);
        if (ints[0] == 2) input.RightButton(ints[1] != 0);
        break;
      case kKeyDown:
        if (int k = KeyCodeForDomKey(code, std::uint32_t(ints[1])); k >= 0)
          input.KeyDown(k, ints[0] != 0);
        break;
      case kKeyUp:
        if (int k = KeyCodeForDomKey(code, std::uint32_t(ints[1])); k >= 0) input.KeyUp(k);
        break;
      case kChar:
        // Only code points 1 to 255 are typed; 0 and anything wider are dropped.
        if (ints[0] > 0 && ints[0] < 256) input.TypeChar(ints[0]);
        break;
      case kFocus:
        input.FocusChanged();
        break;
      case kGameKey:
        if (ints[1] != 0) {
          input.KeyDown(ints[0], false);
        } else {
          input.KeyUp(ints[0]);
        }
        break;
      case kHidden:
        // The page runs no frame while hidden, so this is read only once it shows again.
        input.Minimised(ClockAt(ints[0]));
        break;
      default:
        break;
    }
  }
}

// Floors the double, then narrows through uint32 so that readings past 2^31 wrap to negative
// values instead of overflowing the int32 conversion; for example 2^31 ms becomes INT32_MIN.
std::int32_t TWebBackend::Millisecs() {
  // Wraps like the desktop's 32-bit counter.
  return std::int32_t(std::uint32_t(std::int64_t(std::floor(emscripten_get_now()))));
}

void TWebBackend::WaitUntil(std::int32_t deadline, TInput& input) {
  PumpEvents(input);
  while (Elapsed(Millisecs(), deadline) > 0) {
  }
}

void TWebBackend::PrepareToPresent(int w, int h) {
  const std::size_t size = std::size_t(w) * h * 4;
  // Only grows: a smaller rect reuses the buffer, and a new buffer is zeroed once so that its
  // pages are touched here rather than in the first frame that presents.
  if (size <= rgba_size_) return;
  rgba_.reset(new std::uint8_t[rgba_size_ = size]);
  std::memset(rgba_.get(), 0, size);
}

void TWebBackend::Present(const TCanvas& canvas) {
  const double start = emscripten_get_now();
  // A different canvas id means the page's canvas may have the wrong size or stale pixels, so it
  // is resized and sent whole.
  const bool whole = canvas.Id() != presented_id_;
  std::vector<TCanvas::TRect> rects;
  if (whole) {
    cv_canvas_size(canvas.Width(), canvas.Height());
    rects.push_back({0, 0, canvas.Width(), canvas.Height()});
  } else {
    canvas.DamageRects(rects);
  }
  presented_id_ = canvas.Id();
  ++presents_;
  const std::uint32_t* pixels = canvas.Data();
  for (const TCanvas::TRect& r : rects) {
    if (r.w <= 0 || r.h <= 0) continue;
    PrepareToPresent(r.w, r.h);
    std::uint8_t* out = rgba_.get();
    for (int y = r.y; y < r.y + r.h; ++y) {
      const std::uint32_t* row = pixels + std::size_t(y) * canvas.Width() + r.x;
      for (int x = 0; x < r.w; ++x, out += 4) {
        const std::uint32_t p = row[x];
        // Pixels are read as 0xXXRRGGBB, and the top byte is ignored while alpha is forced opaque;
        // for example 0x00336699 becomes the bytes 33 66 99 FF.
        out[0] = std::uint8_t(p >> 16);
        out[1] = std::uint8_t(p >> 8);
        out[2] = std::uint8_t(p);
        out[3] = 255;
      }
    }
    cv_put_rows(rgba_.get(), r.x, r.y, r.w, r.h);
  }
  // The texts reach the page only when TakeChange reports a change since the last take.
  if (shown_texts_.TakeChange())
    cv_canvas_texts(shown_texts_.Texts().c_str(), shown_texts_.Help().c_str());
  present_ms_ += emscripten_get_now() - start;
}

void TWebBackend::HelpDrawn(const std::string& lines) {
  shown_texts_.HelpDrawn(lines);
}

void TWebBackend::Play(int sound) {
  cv_play(sound);
}

void TWebBackend::SetTouchLayout(const TTouchLayout& layout) {
  std::vector<int> boxes;
  for (const TTouchKey& k : layout.keys) boxes.insert(boxes.end(), {k.x, k.y, k.w, k.h, k.key});
  cv_touch_layout(layout.tap_key, boxes.data(), int(boxes.size()));
}

bool TWebBackend::TouchFirst() {
  return cv_touch_first() != 0;
}
