// Frames after the first reach the real window as only what changed; the
// window must still show each frame exactly, with nothing of the one before.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "canvas.h"
#include "headless.h"
#include "platform.h"
#include "sdl_backend.h"
#include "skip.h"
#include "xvfb.h"

namespace {

// Runs a shell command and returns everything it wrote to stdout, read in 256-byte chunks until
// fread returns 0; returns an empty string if the pipe cannot be opened.
std::string Run(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buf[256];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
    pclose(pipe);
  }
  return out;
}

// The window's pixels as the X server has them, as 0xRRGGBB.
std::vector<std::uint32_t> Shot(int* width, int* height) {
  // Takes the first id that xdotool prints for a visible window titled exactly Chroma Volley; if
  // none matches, id stays empty.
  std::istringstream ids(Run("xdotool search --onlyvisible --name '^Chroma Volley$'"));
  std::string id;
  ids >> id;
  const std::string path = testing::TempDir() + "cv_frames_" + std::to_string(getpid()) + ".ppm";
  // ImageMagick's import writes the window as a binary PPM with 8 bits per channel to a
  // per-process temporary file.
  Run("import -window " + id + " -depth 8 ppm:" + path);
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxval = 0;
  in >> magic >> *width >> *height >> maxval;
  // The PPM header ends with one whitespace byte before the raw pixels; skipping it keeps every
  // RGB triple aligned.
  in.get();
  std::vector<std::uint32_t> out;
  if (!in || magic != "P6" || maxval != 255) return out;
  std::vector<unsigned char> rgb(std::size_t(*width) * *height * 3);
  in.read(reinterpret_cast<char*>(rgb.data()), std::streamsize(rgb.size()));
  std::remove(path.c_str());
  // Packs each triple into one word, so the bytes 0x12, 0x34, 0x56 become 0x123456.
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
    out.push_back(std::uint32_t(rgb[i]) << 16 | std::uint32_t(rgb[i + 1]) << 8 | rgb[i + 2]);
  return out;
}

// The parameter is the Xvfb screen as width x height x depth, so each test runs once per depth.
class PresentFrames : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool", "import"})
      if (FindProgram(tool).empty()) CV_SKIP(tool << " is not installed");
    std::string why;
    xvfb_ = TXvfb::Start(GetParam(), &why);
    ASSERT_TRUE(xvfb_) << why;
    // DISPLAY and SDL_VIDEODRIVER are set before the backend opens, so SDL connects through X11 to
    // this Xvfb.
    setenv("DISPLAY", xvfb_->Display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    backend_ = TSdlBackend::Open(1024, 768, "Chroma Volley", &why);
    ASSERT_TRUE(backend_) << why;
    platform_ = std::make_unique<TPlatform>(*backend_);
  }
  void TearDown() override {
    // Released in the reverse order of creation: the platform first, then the backend it was built
    // from, then the X server.
    platform_.reset();
    backend_.reset();
    xvfb_.reset();
  }

  // Presents the frame and compares every window pixel with the canvas.
  void ExpectShown(const char* frame) {
    platform_->Flip(TFlipSync::kNow);
    // Five waits of about 10 ms each give the X server time to show the presented frame before the
    // screenshot.
    for (int i = 0; i < 5; ++i) platform_->WaitUntil(platform_->Millisecs() + 10);
    int w = 0, h = 0;
    const std::vector<std::uint32_t> shot = Shot(&w, &h);
    ASSERT_EQ(w, 1024) << frame;
    ASSERT_EQ(h, 768) << frame;
    // 16-bit screens keep only the top bits of each channel, and the
    // screenshot widens them again.
    const bool deep = std::string(GetParam()).ends_with("x24");
    // On a 24-bit screen every channel must match exactly; on a 16-bit screen each channel may be
    // off by up to 12.
    const int tolerance = deep ? 0 : 12;
    auto near = [tolerance](std::uint32_t got, TRgb want) {
      return std::abs(int(got >> 16 & 0xff) - want.r) <= tolerance &&
             std::abs(int(got >> 8 & 0xff) - want.g) <= tolerance &&
             std::abs(int(got & 0xff) - want.b) <= tolerance;
    };
    const TCanvas& c = platform_->Canvas();
    int wrong = 0, first_x = -1, first_y = -1;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (!near(shot[std::size_t(y) * w + x], c.Pixel(x, y)) && wrong++ == 0) {
          first_x = x;
          first_y = y;
        }
    EXPECT_EQ(wrong, 0) << frame << ": first wrong pixel at " << first_x << "," << first_y;
  }

  std::unique_ptr<TXvfb> xvfb_;
  std::unique_ptr<TSdlBackend> backend_;
  std::unique_ptr<TPlatform> platform_;
};

TEST_P(PresentFrames, EachFrameShowsExactlyItself) {
  auto brick = SolidImage(32, 18, 250, 120, 30);
  TPlatform& p = *platform_;
  p.Cls();
  for (int i = 0; i < 30; ++i) {
    // The colour shifts for each brick; at i = 29 it is 255, 232, 23, so every channel stays
    // within 0 to 255.
    p.SetColor(255, 8 * i, 255 - 8 * i);
    p.DrawImage(*brick, float(40 + 31 * i), float(30 + 23 * i));
  }
  p.DrawOval(500, 100, 200, 120);
  ExpectShown("first frame");

  // Everything moves: what the first frame drew must go.
  p.Cls();
  for (int i = 0; i < 30; ++i) p.DrawImage(*brick, float(60 + 31 * i), float(20 + 23 * i));
  p.SetColor(0, 255, 0);
  p.DrawOval(-20, 700, 90, 90);
  ExpectShown("moved");

  p.Cls();
  ExpectShown("blank");

  p.SetColor(255, 255, 255);
  // A fractional position past the last whole pixel leaves only a sliver of this brick inside the
  // 1024x768 window.
  p.DrawImage(*brick, 1023.5f, 767.5f);  // the far corner, off the grid
  p.DrawImage(*brick, 0, 0);
  ExpectShown("corners");
}

// 16-bit depth checks that changed-only presenting still survives colour conversion.
INSTANTIATE_TEST_SUITE_P(Depths, PresentFrames, testing::Values("1280x1024x24", "1280x1024x16"));

}  // namespace
