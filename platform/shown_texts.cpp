/*
 * Collects the texts drawn on the canvas as tab-separated lines and keeps the help apart: after
 * HelpDrawn, drawn texts are skipped until Cleared. TakeChange compares the texts and the help
 * with the copies it kept at its last true result.
 */
#include "shown_texts.h"

#include <cstdio>

void TShownTexts::TextDrawn(const TCanvas::TTextCall& call) {
  if (in_help_) return;
  char head[64];
  std::snprintf(head, sizeof head, "%d\t%d\t%02x%02x%02x\t", int(call.x), int(call.y), call.color.r,
                call.color.g, call.color.b);
  texts_ += head;
  // A tab or a line break of the text would split the line.
  for (const char c : call.text) texts_ += c == '\t' || c == '\n' || c == '\r' ? ' ' : c;
  texts_ += '\n';
}

void TShownTexts::Cleared() {
  texts_.clear();
  help_.clear();
  in_help_ = false;
}

void TShownTexts::HelpDrawn(const std::string& lines) {
  help_ = lines;
  in_help_ = true;
}

bool TShownTexts::TakeChange() {
  if (texts_ == told_texts_ && help_ == told_help_) return false;
  told_texts_ = texts_;
  told_help_ = help_;
  return true;
}
