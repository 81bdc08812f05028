#pragma once
// A level's start screen, as the game shows it and the editor draws it: the
// buttons, then the bricks in list order, then the start text, so that they
// hide each other the same way in both. The editor leaves the start text
// out: Enter starts nothing there.
#include "button.h"
#include "playfield.h"
#include "translate.h"

template <typename DrawBricks>
void DrawStartScreen(TPlayfield& field, DrawBricks&& draw_bricks, bool start_text = true) {
  TPlatform& p = field.platform;
  DrawButtons(field);
  draw_bricks();
  if (start_text)
    p.DrawText(Tr("ENTER Druecken zum starten"), float(p.GraphicsWidth() / 2),
               float(p.GraphicsHeight() / 2));
}
