#pragma once
// What the canvas's texts say, for a page that shows them itself where the canvas is shown too
// small to read: the texts drawn since the last Clear and, when the help was drawn over them,
// the help's lines apart from the rest.
#include <string>

#include "canvas.h"

class TShownTexts : public TCanvas::TTextListener {
 public:
  void TextDrawn(const TCanvas::TTextCall& call) override;
  void Cleared() override;
  // The help's lines ("keys\twhat", one a line), drawn from now until the next Clear: the
  // texts drawn meanwhile are the help's, not among Texts().
  void HelpDrawn(const std::string& lines);

  // One text a line: x, y, the colour as rrggbb and the text, tab-separated, in drawing order.
  const std::string& Texts() const { return texts_; }
  // Empty while no help is drawn.
  const std::string& Help() const { return help_; }
  // True when the texts or the help differ from those at the last call (at first: when any
  // was drawn), so that a page is told only of changes.
  bool TakeChange();

 private:
  std::string texts_, help_;
  bool in_help_ = false;
  std::string told_texts_, told_help_;
};
