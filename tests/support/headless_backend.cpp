/*
 * Scripted input is stored as closures in a queue, and each closure is played into the game's
 * TInput only when the game pumps events. A call therefore takes effect at the next read, not at
 * once. Present passes the frame to the offscreen back-end first and only then lets the test's
 * hook see it.
 */
#include "headless_backend.h"

#include "input.h"

void THeadlessBackend::PressKey(int code) {
  KeyDown(code);
  KeyUp(code);
}

void THeadlessBackend::KeyDown(int code, bool repeat) {
  events_.emplace_back([code, repeat](TInput& in) { in.KeyDown(code, repeat); });
}

void THeadlessBackend::KeyUp(int code) {
  events_.emplace_back([code](TInput& in) { in.KeyUp(code); });
}

void THeadlessBackend::TypeChar(int latin1) {
  events_.emplace_back([latin1](TInput& in) { in.TypeChar(latin1); });
}

void THeadlessBackend::MoveMouse(int x, int y) {
  events_.emplace_back([x, y](TInput& in) { in.MouseMove(x, y); });
}

void THeadlessBackend::MouseButton(bool down) {
  events_.emplace_back([down](TInput& in) { in.MouseButton(down); });
}

void THeadlessBackend::RightButton(bool down) {
  events_.emplace_back([down](TInput& in) { in.RightButton(down); });
}

void THeadlessBackend::FocusChange() {
  events_.emplace_back([](TInput& in) { in.FocusChanged(); });
}

void THeadlessBackend::Minimise() {
  // The clock is read when Minimise is called and captured in the closure, so a later pump reports
  // this moment.
  events_.emplace_back([at = Millisecs()](TInput& in) { in.Minimised(at); });
}

void THeadlessBackend::RequestClose() {
  events_.emplace_back([](TInput& in) { in.CloseRequested(); });
}

void THeadlessBackend::PumpEvents(TInput& input) {
  if (on_pump_) on_pump_();
  // The loop drains until the queue is empty, so an event that queues more events has them run in
  // this same pump.
  while (!events_.empty()) {
    auto event = std::move(events_.front());
    events_.pop_front();
    event(input);
  }
}

void THeadlessBackend::Present(const TCanvas& canvas) {
  TOffscreenBackend::Present(canvas);
  if (on_present_) on_present_(canvas);
}
