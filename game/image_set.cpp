/*
 * Loads the game's images through one table that pairs each image field with its file name.
 * Counting, loading one file at a time and loading them all walk the same table, so their order
 * and count always match.
 */
#include "image_set.h"

#include <vector>

#include "png_io.h"

namespace {
bool LoadOne(std::shared_ptr<const TImage>& slot, const std::string& folder,
             const std::string& name, std::string* error) {
  // An empty folder leaves the bare relative path, such as gfx/Brick.png.
  const std::string path = (folder.empty() ? "" : folder + "/") + name;
  TImageResult result = LoadImage(path, true);
  if (!result.image) {
    if (error) *error = "cannot load the game's images: " + result.error;
    return false;
  }
  slot = std::move(result.image);
  return true;
}
}  // namespace

namespace {
struct TSlot {
  std::shared_ptr<const TImage>* image;
  std::string file;
};

// Sixteen slots in a fixed order: four single images, three numbers, a light and a dark mark for
// each of marks 0 to 3, and the ring.
std::vector<TSlot> Slots(TImageSet& set) {
  std::vector<TSlot> slots = {{&set.tiBrickImage, "Brick.png"},
                              {&set.tiButtonImage, "Button.png"},
                              {&set.tiButtonSelectedImage, "ButtonSelected.png"},
                              {&set.tiEnergyImage, "Energy.png"}};
  for (int n = 1; n <= 3; ++n)
    slots.push_back({&set.tiNumberImages[n - 1], "Number" + std::to_string(n) + ".png"});
  for (int mark = 0; mark <= 3; ++mark) {
    slots.push_back({&set.marks.light[mark], MarkFileName(mark, false)});
    slots.push_back({&set.marks.dark[mark], MarkFileName(mark, true)});
  }
  slots.push_back({&set.ring, "Ring.png"});
  return slots;
}
}  // namespace

int ImageSetFiles() {
  // A throwaway set, built only to count its slots.
  TImageSet probe;
  return int(Slots(probe).size());
}

bool LoadImageSetFile(TImageSet& set, int index, std::string* error, const std::string& folder) {
  // at() throws std::out_of_range for an index outside 0 to 15.
  const TSlot slot = Slots(set).at(std::size_t(index));
  return LoadOne(*slot.image, folder, "gfx/" + slot.file, error);
}

bool LoadImageSet(TImageSet& set, std::string* error, const std::string& folder) {
  for (const TSlot& slot : Slots(set))
    if (!LoadOne(*slot.image, folder, "gfx/" + slot.file, error)) return false;
  return true;
}
