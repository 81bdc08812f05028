/*
 * Presents frames, paced to one frame after the last when asked, and passes touch layouts to the
 * back-end only when they change.
 */
#include "platform.h"

#include "clock.h"

void TPlatform::Flip(TFlipSync sync) {
  if (!drawing_) return;
  if (sync == TFlipSync::kPaced) {
    const std::int32_t deadline = Later(last_flip_, kPacedFrameMs);
    if (Elapsed(Millisecs(), deadline) > 0) WaitUntil(deadline);
  }
  backend_.Present(canvas_);
  canvas_.ResetDamage();
  last_flip_ = Millisecs();
  PumpEvents();
}

void TPlatform::SetTouchLayout(const TTouchLayout& layout) {
  // The first call always sends, even a default-equal layout.
  if (touch_layout_sent_ && layout == touch_layout_) return;
  touch_layout_ = layout;
  touch_layout_sent_ = true;
  backend_.SetTouchLayout(layout);
}
