#pragma once
// The images and the font of a page (the game's and the editor's), from the packed data.
#include <memory>

#include "font.h"
#include "image_set.h"
#include "platform.h"

// Loads both and sets the font on the canvas; false, with a line on the console naming
// program, when the packed data is broken.
bool LoadPagePictures(TPlatform& platform, TImageSet& images, std::unique_ptr<TFont>& font,
                      const char* program);
