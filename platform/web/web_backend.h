#pragma once
// The browser page: DOM events in through the queue that page/queue.mjs fills,
// the canvas presented with putImageData, sound through Web Audio. Built
// only with emscripten; the page cannot block, so the game's frames come
// from the browser's frame callback (see game/web_main.cpp).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backend.h"
#include "shown_texts.h"

class TWebBackend : public TBackend {
 public:
  // Hands every queued page event to input: letters by KeyboardEvent.key, other keys by
  // KeyboardEvent.code (keys::LayoutKeyCode), typed Latin-1
  // characters, pointer positions in canvas pixels (unclamped while captured), focus
  // loss (blur, hidden tab) as one FocusChanged, a hidden page as Minimised.
  void PumpEvents(TInput& input) override;
  // performance.now() in whole milliseconds, wrapped to 32 bits.
  std::int32_t Millisecs() override;
  // A page cannot sleep: spins on the clock. The frame callback runs a frame only when one
  // is due, so the game never waits here.
  void WaitUntil(std::int32_t deadline, TInput& input) override;
  // putImageData of the damaged rows, the whole canvas for a new canvas; nothing when nothing
  // changed.
  void Present(const TCanvas& canvas) override;
  // Takes the memory a whole frame of w x h is presented through, in a task before the first
  // frame's: first touched there, its pages cost a slow phone a tenth of a second.
  void PrepareToPresent(int w, int h);
  // Tells the page the sounds' files, to decode once sound may start.
  void LoadSounds(const TSoundList& sounds) override;
  // Starts the sound's Web Audio buffer; silent until the page has had a key or a click, and
  // while M (the page's key, never the game's) has muted it.
  void Play(int sound) override;
  // Hands the page the tap key and the boxes of keys; page/touch.mjs turns touches into keys or
  // the pointer by them.
  void SetTouchLayout(const TTouchLayout& layout) override;
  // A coarse pointer (a finger) is the page's main one.
  bool TouchFirst() override;
  bool InPage() override { return true; }
  // The text last pasted into the page (a page reads the clipboard only in a paste event).
  std::string ClipboardText() override;
  // Onto the system's clipboard, when the browser allows it (after a key or a click).
  void SetClipboardText(const std::string& text) override;
  // The page's `new Date()`.
  TDate LocalDate() override;
  // Kept until the next Clear, and told to the page with the canvas's texts at Present.
  void HelpDrawn(const std::string& lines) override;
  // The game's canvas tells it of its texts (a page's layer shows them where the canvas is
  // small); the page hears of them at Present, when they changed.
  TCanvas::TTextListener& TextListener() { return shown_texts_; }

  // Frames presented so far, and the milliseconds spent presenting them.
  std::int64_t Presents() const { return presents_; }
  double PresentMs() const { return present_ms_; }

 protected:
  // The reading of Millisecs() at performance.now() page_ms: the moment a page was hidden.
  virtual std::int32_t ClockAt(std::int32_t page_ms) { return page_ms; }

 private:
  TShownTexts shown_texts_;
  std::uint64_t presented_id_ = 0;
  std::int64_t presents_ = 0;
  double present_ms_ = 0;
  // Grown, never cleared: each present writes every byte it puts.
  std::unique_ptr<std::uint8_t[]> rgba_;
  std::size_t rgba_size_ = 0;
};
