/*
 * Runs the game on emscripten's main loop. RunEachBrowserFrame stores the back-end and the frame
 * callback in file-scope state, so it must be called before any frame runs. Each browser frame
 * then reports its timing to the page.
 */
#include "web_loop.h"

#include <emscripten.h>

#include <cstdint>
#include <utility>

#include "page_calls.h"
#include "web_backend.h"

namespace {
TWebBackend* loop_backend = nullptr;
std::function<bool()> loop_frame;

void OneBrowserFrame() {
  const double start = emscripten_get_now();
  const std::int64_t presents = loop_backend->Presents();
  const double present_ms = loop_backend->PresentMs();
  const bool going = loop_frame();
  // A game frame counts as run when Presents grew during the call; the presenting time is the
  // difference in the running total.
  cv_frame_time(emscripten_get_now() - start, loop_backend->Presents() != presents,
                loop_backend->PresentMs() - present_ms);
  if (!going) emscripten_cancel_main_loop();
}
}  // namespace

void RunEachBrowserFrame(TWebBackend& backend, std::function<bool()> frame) {
  loop_backend = &backend;
  loop_frame = std::move(frame);
  // 0: at the browser's own frame rate; false: return to the page at once.
  emscripten_set_main_loop(OneBrowserFrame, 0, false);
}

void MarkBrowserGameEnded(bool ended) {
  cv_game_ended(ended);
}

void InNextTask(void (*step)()) {
  emscripten_async_call([](void* arg) { reinterpret_cast<void (*)()>(arg)(); },
                        reinterpret_cast<void*>(step), 0);
}
