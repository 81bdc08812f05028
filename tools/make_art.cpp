// Draws the game's images into gfx/, its menu icons into packaging/icons/ and the
// browser page's app icons into platform/web/icons/
// (run from the repository), or into the two folders given:
//   make_art [GFX_FOLDER ICON_FOLDER]
// The images in both are this program's output, so change the art here and
// run it again rather than editing the PNG files.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#include "art/glyphs.h"
#include "art/icon.h"
#include "art/raster.h"
#include "image.h"
#include "marks.h"
#include "png_io.h"

using namespace art;

namespace {

// Most of the face stays pure white so that a tinted brick shows its colour
// exactly; only a thin bevel and the rounded corners are shaded.
TPicture MakeBrick() {
  TPicture picture(32, 18);
  const TRoundRect body{0, 0, 32, 18, 3};
  Fill(picture, body, [&](int x, int y) {
    const float depth = body.Depth(x, y), light = body.Light(x, y);
    if (depth > 2) return Grey(255);
    // The lit rim stays a touch below white so that touching bricks of one
    // colour still show where one ends.
    if (light >= 0) return Grey(depth < 1 ? 235 : 255);
    return Grey(255 + light * (depth < 1 ? 125 : 65));
  });
  return picture;
}

// The unselected button is a matt grey plate; the selected one has a white
// face and a ring around it, so the choice shows at a glance in any tint.
TPicture MakeButton(bool selected) {
  TPicture picture(64, 32);
  const TRoundRect body{3, 3, 61, 29, 7};
  const float face = selected ? 255 : 185, bevel = selected ? 0.30f : 0.45f;
  if (selected) {
    const TRoundRect outer{0, 0, 64, 32, 10}, inner{2, 2, 62, 30, 8};
    FillBand(picture, outer, inner, [](int, int) { return Grey(255); });
  }
  Fill(picture, body, [&](int x, int y) {
    const float depth = body.Depth(x, y), light = body.Light(x, y);
    const float gradient = face * (1 - 0.12f * y / 32);
    if (depth > 3) return Grey(gradient);
    return Grey(gradient * (1 + light * bevel * (3 - depth) / 3));
  });
  return picture;
}

// One segment of the energy bar, drawn untinted: a glassy cyan capsule that
// warms towards yellow on the right.
TPicture MakeEnergy() {
  TPicture picture(24, 8);
  const TRoundRect body{0, 0, 24, 8, 3};
  const TColor cyan{60, 225, 255}, yellow{255, 235, 90};
  Fill(picture, body, [&](int x, int y) {
    const TColor base = Mix(cyan, yellow, x / 23.0f);
    if (y <= 1) return Mix(base, Grey(255), 0.55f);
    return Scale(base, 1 - 0.05f * (y - 2));
  });
  return picture;
}

// Fills the glyph in fill and every pixel next to it in outline, centred.
void DrawOutlined(TPicture& picture, const TMask& glyph, TColor fill, TColor outline) {
  const int left = (picture.Width() - glyph.width) / 2, top = (picture.Height() - glyph.height) / 2;
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) {
      const int gx = x - left, gy = y - top;
      bool near = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) near = near || glyph.At(gx + dx, gy + dy);
      if (glyph.At(gx, gy))
        picture.Set(x, y, fill);
      else if (near)
        picture.Set(x, y, outline);
    }
}

// A white digit with a dark outline, so it reads on every tint of the button.
TPicture MakeNumber(int digit) {
  TPicture picture(16, 20);
  DrawOutlined(picture, Scale2x(ToMask(Digit(digit))), Grey(255), Grey(20));
  return picture;
}

// An assists' mark, drawn untinted: black with a white outline for light
// bricks, white with a black outline for dark ones, the most contrast either
// shade can have.
TPicture MakeMark(int mark, bool dark) {
  const TMask glyph = Scale2x(ToMask(MarkGlyph(mark)));
  TPicture picture(glyph.width + 2, glyph.height + 2);
  DrawOutlined(picture, glyph, Grey(dark ? 0 : 255), Grey(dark ? 255 : 0));
  return picture;
}

// The volley trail's ring, two pixels wide, tinted by the game.
TPicture MakeRing() {
  constexpr int kSize = 24;
  TPicture picture(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float d = std::hypot(x + 0.5f - kSize / 2.0f, y + 0.5f - kSize / 2.0f);
      if (d >= kSize / 2.0f - 2.5f && d <= kSize / 2.0f - 0.5f) picture.Set(x, y, Grey(255));
    }
  return picture;
}

bool Write(const std::string& path, const TPicture& picture) {
  std::string error;
  if (SavePng(path, picture.Width(), picture.Height(), picture.Data(), &error)) return true;
  std::fprintf(stderr, "make_art: %s\n", error.c_str());
  return false;
}

// The icon theme's folders, hicolor/NxN/apps, one for each size.
bool WriteThemeIcons(const std::string& folder) {
  for (int size : {48, 64, 128, 256}) {
    const std::string n = std::to_string(size);
    const std::string dir = folder + "/hicolor/" + n + "x" + n + "/apps";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!Write(dir + "/chromavolley.png", MakeIcon(size))) return false;
  }
  return true;
}

// The browser page's app icons, named by their size as its manifest lists them, and the
// maskable one.
bool WriteWebIcons(const std::string& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  for (int size : {192, 512})
    if (!Write(folder + "/icon-" + std::to_string(size) + ".png", MakeIcon(size))) return false;
  return Write(folder + "/icon-maskable-512.png", MakeMaskableIcon(512));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 1 && argc != 4) {
    std::fprintf(stderr, "usage: make_art [GFX_FOLDER ICON_FOLDER WEB_ICON_FOLDER]\n");
    return 2;
  }
  const std::string folder = argc == 4 ? argv[1] : "gfx";
  const std::string icons = argc == 4 ? argv[2] : "packaging/icons";
  const std::string web_icons = argc == 4 ? argv[3] : "platform/web/icons";
  const std::pair<std::string, TPicture> images[] = {{"Brick.png", MakeBrick()},
                                                     {"Button.png", MakeButton(false)},
                                                     {"ButtonSelected.png", MakeButton(true)},
                                                     {"Energy.png", MakeEnergy()},
                                                     {"Number1.png", MakeNumber(1)},
                                                     {"Number2.png", MakeNumber(2)},
                                                     {"Number3.png", MakeNumber(3)},
                                                     {"Ring.png", MakeRing()},
                                                     {"Icon.png", MakeIcon(64)}};
  for (const auto& [name, picture] : images)
    if (!Write(folder + "/" + name, picture)) return 1;
  for (int mark = 0; mark <= 3; ++mark)
    for (bool dark : {false, true})
      if (!Write(folder + "/" + MarkFileName(mark, dark), MakeMark(mark, dark))) return 1;
  return WriteThemeIcons(icons) && WriteWebIcons(web_icons) ? 0 : 1;
}
