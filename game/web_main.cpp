// Chroma Volley in the browser. A page must hand control back to the browser
// after every frame, so the loop is the browser's frame callback
// (requestAnimationFrame): each call runs one game frame when the frame
// timer has ticked since the last one, the desktop's coalescing rule, so a
// 144 Hz screen does not speed the game up. Asyncify could keep TGame::Run's
// blocking loop instead, but it rewrites the whole program to unwind and
// resume the stack, which makes the download larger and every frame slower;
// one callback around TGame::Frame needs neither.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "button.h"
#include "font.h"
#include "game.h"
#include "image_set.h"
#include "platform.h"
#include "web_backend.h"

namespace {
struct TApp {
  TWebBackend backend;
  TPlatform platform{backend};
  TImageSet images;
  std::unique_ptr<TFont> font;
  std::unique_ptr<TGame> game;
  bool ended = false;
};

TApp* app = nullptr;

// A page cannot close itself: Escape leaves this on the canvas until a reload.
void ShowEnded() {
  app->ended = true;
  app->platform.Cls();
  const int w = app->platform.GraphicsWidth(), h = app->platform.GraphicsHeight();
  app->platform.DrawText("Spiel beendet", float(w / 2), float(h / 2));
  app->platform.DrawText("Seite neu laden zum neu starten", float(w / 2), float(h / 2 + 100));
  app->platform.Flip(TFlipSync::kNow);
  EM_ASM({ Module.cvPage.ended(); });
}

// One frame when one is due; false once the game has ended.
bool Step() {
  if (app->ended || !app->game) return false;
  if (!app->game->FrameDue()) return true;
  if (app->game->Finished()) {
    ShowEnded();
    return false;
  }
  app->game->Frame();
  return true;
}

void BrowserFrame() {
  const double start = emscripten_get_now();
  const std::int64_t before = app->backend.Presents();
  const double present_before = app->backend.PresentMs();
  const bool going = Step();
  EM_ASM({ Module.cvPage.frameTime($0, $1, $2); }, emscripten_get_now() - start,
         app->backend.Presents() != before, app->backend.PresentMs() - present_before);
  if (!going) emscripten_cancel_main_loop();
}

bool Start() {
  std::string error;
  if (!LoadImageSet(app->images, &error) ||
      !(app->font = TFont::Open("fonts/DejaVuSansMono-13.atlas", 13, &error))) {
    std::fprintf(stderr, "chromavolley: %s\n", error.c_str());
    return false;
  }
  app->platform.Canvas().SetFont(app->font.get());
  app->game = std::make_unique<TGame>(app->platform, app->images);
  return true;
}
}  // namespace

// Tests drive the page through these; a normal page load never calls them.
extern "C" {
// Starts the game on a clock that moves only when a test says so.
EMSCRIPTEN_KEEPALIVE int cv_test_start(int clock) {
  app->backend.UseManualClock(clock);
  return Start();
}
// A new game on the manual clock set back to start, in the same page: compiled code that
// the browser has already optimised is measured again without its warm-up.
EMSCRIPTEN_KEEPALIVE void cv_test_restart(int start) {
  app->game.reset();
  app->backend.UseManualClock(start);
  app->game = std::make_unique<TGame>(app->platform, app->images);
}
EMSCRIPTEN_KEEPALIVE void cv_test_advance(int ms) {
  app->backend.Advance(ms);
}
// One frame as TGame::Run runs it; 0 once the game has ended.
EMSCRIPTEN_KEEPALIVE int cv_test_frame() {
  if (app->ended || app->game->Finished()) return 0;
  app->game->Frame();
  return 1;
}
// What a test checks between frames, by number: the state, the level, the energy,
// the bricks, the pointer's x and y, the aim circles, the selected button.
EMSCRIPTEN_KEEPALIVE int cv_test_value(int what) {
  TGame& game = *app->game;
  switch (what) {
    case 0:
      return int(game.iGameState);
    case 1:
      return game.iLevel;
    case 2:
      return game.field.iColorEnergy;
    case 3:
      return int(game.field.tlBrickList.Count());
    case 4:
      return app->platform.MouseX();
    case 5:
      return app->platform.MouseY();
    case 6:
      return int(game.field.tlCircleList.Count());
    default: {
      auto button = SelectedButton(game.field);
      return button ? button->Number : 0;
    }
  }
}
// Milliseconds spent presenting so far, to tell the game's own work from the page's.
EMSCRIPTEN_KEEPALIVE double cv_test_present_ms() {
  return app->backend.PresentMs();
}
// Starts the real loop later, after a test has put its own level files in place.
EMSCRIPTEN_KEEPALIVE int cv_start() {
  if (!Start()) return 0;
  emscripten_set_main_loop(BrowserFrame, 0, false);
  return 1;
}
}

int main() {
  app = new TApp;
  // A page opened with ?hold waits for cv_start or cv_test_start.
  if (EM_ASM_INT({ return Module.cvPage.holding() ? 1 : 0; })) return 0;
  if (!cv_start()) return 1;
  return 0;
}
