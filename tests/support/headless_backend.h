#pragma once
// The offscreen back-end with what tests need: input is scripted, each
// presented frame and each sound asked for can be watched.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "fair_player.h"
#include "offscreen_backend.h"
#include "shown_texts.h"
#include "sound_effects.h"
#include "touch_layout.h"

// The fair player (fair_player.h) plays through it as through the proof's own back-end.
class THeadlessBackend : public TOffscreenBackend, public TPlayerHands {
 public:
  // Scripted events, delivered at the next input read in the order given.
  void PressKey(int code) override;  // down and up
  void KeyDown(int code, bool repeat = false);
  void KeyUp(int code);
  void TypeChar(int latin1);
  void MoveMouse(int x, int y) override;
  void MouseButton(bool down) override;
  void RightButton(bool down);
  void FocusChange();
  void Minimise();  // at the clock's reading now, however much later it is read
  void RequestClose();

  // Runs after every presented frame, before the game goes on.
  void OnPresent(std::function<void(const TCanvas&)> hook) { on_present_ = std::move(hook); }
  // Runs at the start of every intake of events, so a test can make events
  // arrive between two reads of one frame.
  void OnPump(std::function<void()> hook) { on_pump_ = std::move(hook); }
  // Every effect asked for, with the number of frames presented before it.
  struct TPlayed {
    std::int64_t frame;
    TEffect effect;
  };
  const std::vector<TPlayed>& Played() const { return played_; }
  void ClearPlayed() { played_.clear(); }
  // Every touch layout handed over, in order.
  const std::vector<TTouchLayout>& TouchLayouts() const { return touch_layouts_; }

  void PumpEvents(TInput& input) override;
  void Present(const TCanvas& canvas) override;
  void Play(int sound) override { played_.push_back({FramesPresented(), TEffect(sound)}); }
  void SetTouchLayout(const TTouchLayout& layout) override { touch_layouts_.push_back(layout); }
  bool TouchFirst() override { return touch_first; }
  bool touch_first = false;  // as a phone's page
  bool InPage() override { return in_page; }
  bool in_page = false;  // as the browser's page
  // The clipboard is a string the test sets and reads.
  std::string ClipboardText() override { return clipboard_; }
  void SetClipboardText(const std::string& text) override { clipboard_ = text; }
  // The help's lines handed on as the browser's back-end does, when a test listens.
  void HelpDrawn(const std::string& lines) override {
    if (shown_texts) shown_texts->HelpDrawn(lines);
  }
  TShownTexts* shown_texts = nullptr;

 private:
  std::deque<std::function<void(TInput&)>> events_;
  std::function<void(const TCanvas&)> on_present_;
  std::function<void()> on_pump_;
  std::vector<TPlayed> played_;
  std::vector<TTouchLayout> touch_layouts_;
  std::string clipboard_;
};
