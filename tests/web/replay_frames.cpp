// The desktop's side of the browser tests' comparisons: plays a replay on the
// headless back-end, as ReplayTest does, and writes the canvas of each
// asked-for frame as raw RGBA, with the boxes its texts cover:
//   replay_frames [--level1 FILE] REPLAY OUT_DIR FRAME...
// writes OUT_DIR/frame-N.rgba and OUT_DIR/frames.json, and prints the mean
// time of a frame. --level1 plays FILE in level 1's place.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "game.h"
#include "headless.h"
#include "image_set.h"
#include "replay.h"
#include "ttf_font.h"

int main(int argc, char** argv) {
  std::string level1;
  if (argc > 2 && std::string(argv[1]) == "--level1") {
    level1 = argv[2];
    argv += 2;
    argc -= 2;
  }
  if (argc < 3) {
    std::fprintf(stderr, "usage: replay_frames [--level1 FILE] REPLAY OUT_DIR FRAME...\n");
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
  auto font = TTtfFont::Open(TTtfFont::kDefaultPath, TFont::kGameSize, &error);
  if (!font || !LoadImageSet(images, &error, CV_SOURCE_DIR)) {
    std::fprintf(stderr, "replay_frames: %s\n", error.c_str());
    return 1;
  }
  h.platform.Canvas().SetFont(font.get());
  // The shipped levels, read where the game reads them, in a folder of the output's.
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::remove_all(fs::path(out) / "play", ec);
  fs::create_directories(fs::path(out) / "play", ec);
  fs::copy(fs::path(CV_SOURCE_DIR) / "Level", fs::path(out) / "play/Level", ec);
  if (!ec && !level1.empty())
    fs::copy_file(level1, fs::path(out) / "play/Level/Level1.dat",
                  fs::copy_options::overwrite_existing, ec);
  if (ec || chdir((fs::path(out) / "play").c_str()) != 0) {
    std::fprintf(stderr, "replay_frames: cannot lay out the levels: %s\n", ec.message().c_str());
    return 1;
  }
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
  const auto start = std::chrono::steady_clock::now();
  const TReplayResult result = RunReplay(game, h.backend, replay.str());
  const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
  std::printf("native headless: %d frames, %.3f ms per frame\n", result.frames,
              spent.count() / std::max(1, result.frames));
  for (const std::string& failure : result.failures)
    std::fprintf(stderr, "replay_frames: %s\n", failure.c_str());
  json << "]";
  std::ofstream(out + "/frames.json") << json.str() << "\n";
  return ok && result.ok ? 0 : 1;
}
