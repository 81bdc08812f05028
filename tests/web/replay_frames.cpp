// The desktop's side of the browser tests' pixel comparison: plays a kept
// replay on the headless back-end, as ReplayTest does, and writes the canvas
// of each asked-for frame as raw RGBA, with the boxes its texts cover:
//   replay_frames REPLAY OUT_DIR FRAME...
// writes OUT_DIR/frame-N.rgba and OUT_DIR/frames.json.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "font.h"
#include "game.h"
#include "headless.h"
#include "image_set.h"
#include "replay.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: replay_frames REPLAY OUT_DIR FRAME...\n");
    return 2;
  }
  std::ifstream replay_file(argv[1]);
  std::stringstream replay;
  replay << replay_file.rdbuf();
  const std::string out = argv[2];
  std::set<long> wanted;
  for (int i = 3; i < argc; ++i) wanted.insert(std::atol(argv[i]));

  THeadless h;
  TImageSet images;
  std::string error;
  auto font = TFont::Open(TFont::kDefaultPath, 13, &error);
  if (!font || !LoadImageSet(images, &error, CV_SOURCE_DIR)) {
    std::fprintf(stderr, "replay_frames: %s\n", error.c_str());
    return 1;
  }
  h.platform.Canvas().SetFont(font.get());
  // The shipped levels, read where the game reads them.
  if (chdir(CV_SOURCE_DIR) != 0) return 1;
  // The clock the replay tests start from; the browser test starts its page there too.
  h.backend.SetClock(5000);
  TGame game(h.platform, images);

  std::ostringstream json;
  json << "[";
  bool ok = true;
  h.backend.OnPresent([&](const TCanvas& canvas) {
    const long frame = long(h.backend.FramesPresented());
    if (!wanted.count(frame)) return;
    const std::vector<std::uint8_t> rgba = canvas.ToRgba();
    std::ofstream raw(out + "/frame-" + std::to_string(frame) + ".rgba", std::ios::binary);
    raw.write(reinterpret_cast<const char*>(rgba.data()), std::streamsize(rgba.size()));
    ok = ok && bool(raw);
    json << (json.tellp() > 1 ? "," : "") << "{\"frame\":" << frame << ",\"texts\":[";
    bool first = true;
    for (const TCanvas::TTextCall& call : h.texts.Calls()) {
      const TTextBitmap& text = font->Render(call.text);
      json << (first ? "" : ",") << "[" << int(std::floor(call.x)) << "," << int(std::floor(call.y))
           << "," << text.width << "," << text.height << "]";
      first = false;
    }
    json << "]}";
  });
  const TReplayResult result = RunReplay(game, h.backend, replay.str());
  for (const std::string& failure : result.failures)
    std::fprintf(stderr, "replay_frames: %s\n", failure.c_str());
  json << "]";
  std::ofstream(out + "/frames.json") << json.str() << "\n";
  return ok && result.ok ? 0 : 1;
}
