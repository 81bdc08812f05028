#include "image_set.h"

#include "png_io.h"

namespace {
bool LoadOne(std::shared_ptr<const TImage>& slot, const std::string& folder,
             const std::string& name, std::string* error) {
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

bool LoadImageSet(TImageSet& set, std::string* error, const std::string& folder) {
  if (!LoadOne(set.tiBrickImage, folder, "gfx/Brick.png", error)) return false;
  if (!LoadOne(set.tiButtonImage, folder, "gfx/Button.png", error)) return false;
  if (!LoadOne(set.tiButtonSelectedImage, folder, "gfx/ButtonSelected.png", error)) return false;
  if (!LoadOne(set.tiEnergyImage, folder, "gfx/Energy.png", error)) return false;
  for (int n = 1; n <= 3; ++n)
    if (!LoadOne(set.tiNumberImages[n - 1], folder, "gfx/Number" + std::to_string(n) + ".png",
                 error))
      return false;
  for (int mark = 0; mark <= 3; ++mark)
    if (!LoadOne(set.marks.light[mark], folder, "gfx/" + MarkFileName(mark, false), error) ||
        !LoadOne(set.marks.dark[mark], folder, "gfx/" + MarkFileName(mark, true), error))
      return false;
  return LoadOne(set.ring, folder, "gfx/Ring.png", error);
}
