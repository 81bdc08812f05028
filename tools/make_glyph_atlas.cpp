// Renders the desktop's font into the glyph atlas the browser build draws its
// texts from: make_glyph_atlas OUT [FONT [POINT_SIZE]].
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "glyph_atlas.h"
#include "ttf_font.h"

// Exits with 2 for a wrong argument count, 1 when the font cannot be opened or the atlas not
// written, and 0 otherwise.
int main(int argc, char** argv) {
  if (argc < 2 || argc > 4) {
    std::fprintf(stderr, "usage: make_glyph_atlas OUT [FONT [POINT_SIZE]]\n");
    return 2;
  }
  const std::string font_path = argc > 2 ? argv[2] : TTtfFont::kDefaultPath;
  const int size = argc > 3 ? std::atoi(argv[3]) : TFont::kGameSize;
  std::string error;
  auto font = TTtfFont::Open(font_path, size, &error);
  if (!font) {
    std::fprintf(stderr, "make_glyph_atlas: %s\n", error.c_str());
    return 1;
  }
  // The atlas is built and serialized whole before the output file is opened, so a font error
  // leaves no file behind.
  const std::vector<std::uint8_t> bytes = MakeGlyphAtlas(*font).Serialize();
  std::ofstream out(argv[1], std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // The stream's state after flushing also records a failed open or write, so this one check
  // covers all three.
  if (!out.flush()) {
    std::fprintf(stderr, "make_glyph_atlas: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
