#pragma once
// The font of a page (the game's and the editor's), from the packed data.
#include <memory>
#include <string>

#include "font.h"
#include "platform.h"

// Opens the glyph atlas and sets it on the canvas; false with *error when the packed data is
// broken.
bool LoadPageFont(TPlatform& platform, std::unique_ptr<TFont>& font, std::string* error);
