/*
 * Registers itself as the canvas's text listener for its whole life and keeps a copy of every text
 * call, dropping them when the canvas reports Cleared. Copying is deleted because the canvas holds
 * a pointer to this object and the destructor unregisters it.
 */
#pragma once
// What a canvas was asked to write since its last Clear.
#include <string>
#include <vector>

#include "canvas.h"

class TTextLog : public TCanvas::TTextListener {
 public:
  explicit TTextLog(TCanvas& canvas) : canvas_(canvas) { canvas.SetTextListener(this); }
  ~TTextLog() override { canvas_.SetTextListener(nullptr); }
  TTextLog(const TTextLog&) = delete;
  TTextLog& operator=(const TTextLog&) = delete;

  const std::vector<TCanvas::TTextCall>& Calls() const { return calls_; }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& call : calls_) texts.push_back(call.text);
    return texts;
  }
  bool Shows(const std::string& text, float x, float y) const {
    for (const auto& call : calls_)
      if (call.text == text && call.x == x && call.y == y) return true;
    return false;
  }

  void TextDrawn(const TCanvas::TTextCall& call) override { calls_.push_back(call); }
  void Cleared() override { calls_.clear(); }

 private:
  TCanvas& canvas_;
  std::vector<TCanvas::TTextCall> calls_;
};
