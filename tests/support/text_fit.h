#pragma once
// Whether the texts of a frame fit: each wholly on the canvas, no two over
// each other. For the table of every text in every language.
#include <string>
#include <vector>

#include "canvas.h"
#include "font.h"

// One line per problem; empty when every text fits.
inline std::string TextFitProblems(TFont& font, const std::vector<TCanvas::TTextCall>& calls) {
  struct TBox {
    float x0, y0, x1, y1;
  };
  std::vector<TBox> boxes;
  std::string problems;
  for (const auto& call : calls) {
    const TTextBitmap& bitmap = font.Render(call.text);
    const TBox box{call.x, call.y, call.x + float(bitmap.width), call.y + float(bitmap.height)};
    if (box.x0 < 0 || box.y0 < 0 || box.x1 > TCanvas::kWidth || box.y1 > TCanvas::kHeight)
      problems += "leaves the canvas: \"" + call.text + "\"\n";
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      const TBox& o = boxes[i];
      if (box.x0 < o.x1 && o.x0 < box.x1 && box.y0 < o.y1 && o.y0 < box.y1)
        problems += "\"" + call.text + "\" over \"" + calls[i].text + "\"\n";
    }
    boxes.push_back(box);
  }
  return problems;
}
