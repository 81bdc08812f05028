#pragma once
// The editor's keys and mouse actions, once: its --help prints them in
// English, F1 shows them over the level in German.
#include <span>

#include "translate.h"

struct TControl {
  const char* keys_de;
  const char* what_de;
  const char* keys_en;
  const char* what_en;
};

std::span<const TControl> EditorControls();
