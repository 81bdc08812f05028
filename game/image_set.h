#pragma once
// The images of the game, loaded once before the window opens.
#include <memory>
#include <string>

#include "image.h"
#include "marks.h"

struct TImageSet {
  std::shared_ptr<const TImage> tiBrickImage;
  std::shared_ptr<const TImage> tiButtonImage;
  std::shared_ptr<const TImage> tiButtonSelectedImage;
  std::shared_ptr<const TImage> tiEnergyImage;
  std::shared_ptr<const TImage> tiNumberImages[3];
  // The assists' brick marks and the volley trail's ring.
  TMarkImages marks;
  std::shared_ptr<const TImage> ring;
};

// Loads every image with its handle at its centre, from gfx/ under folder
// (the current directory when empty). False, with a message that names the
// file and the reason, as soon as one cannot be loaded.
bool LoadImageSet(TImageSet& set, std::string* error, const std::string& folder = "");
// The same, one file at a time (index below ImageSetFiles()): a page loads each in a task
// of its own.
int ImageSetFiles();
bool LoadImageSetFile(TImageSet& set, int index, std::string* error,
                      const std::string& folder = "");
