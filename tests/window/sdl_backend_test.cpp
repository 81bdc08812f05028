// The real window, run against a private Xvfb server.
#include "sdl_backend.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>
#include <vector>

#include "canvas.h"
#include "input.h"
#include "pump_until.h"
#include "skip.h"
#include "x11_tools.h"
#include "xvfb.h"

// SDL's input-method link over D-Bus keeps a buffer for the life of the
// process; that is the system library's, not ours.
extern "C" const char* __lsan_default_suppressions() {
  // LeakSanitizer reads this string at startup; each line names a pattern, and any leak whose
  // stack passes through that library is not reported.
  return "leak:libdbus-1.so\n";
}

namespace {

// Collects everything the command writes to standard output. When popen itself fails, the result
// is empty and status is left untouched, so callers preset it to a failing value.
std::string Shell(const std::string& command, int* status = nullptr) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buf[256];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
    // pclose gives the command's wait status, which is 0 only for a normal exit with code 0.
    int rc = pclose(pipe);
    if (status) *status = rc;
  }
  return out;
}

// Builds an opaque RGBA image of one colour, four bytes per pixel. The size is widened to size_t
// before multiplying, so 1024x768 gives 3145728 bytes without int arithmetic.
TImage Solid(int w, int h, TRgb c) {
  TImage image;
  image.width = w;
  image.height = h;
  image.rgba.resize(std::size_t(w) * h * 4);
  for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
    image.rgba[i] = std::uint8_t(c.r);
    image.rgba[i + 1] = std::uint8_t(c.g);
    image.rgba[i + 2] = std::uint8_t(c.b);
    image.rgba[i + 3] = 255;
  }
  return image;
}

// Returns an AssertionResult rather than a bool so a failed EXPECT prints both colours. Each
// channel is compared on its own: (250,128,0) against (255,128,0) passes with tolerance 12 but
// fails with 0.
testing::AssertionResult Near(TRgb got, TRgb want, int tolerance) {
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.b - want.b) <= tolerance)
    return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << "got (" << got.r << "," << got.g << "," << got.b << ") want (" << want.r << ","
         << want.g << "," << want.b << ")";
}

// SDL_PushEvent returns 1 only when the event was queued. A failing ASSERT here leaves only this
// helper, and the calling test goes on.
void Push(SDL_Event ev) {
  ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError();
}

// The pressed or released state follows from the event type, so a key-down always reads as
// pressed. Window id and modifiers stay zero from the value initialisation.
SDL_Event Key(Uint32 type, SDL_Scancode scancode, SDL_Keycode sym, bool repeat = false) {
  SDL_Event ev{};
  ev.type = type;
  ev.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  ev.key.repeat = repeat;
  ev.key.keysym.scancode = scancode;
  ev.key.keysym.sym = sym;
  return ev;
}

SDL_Event WindowEvent(SDL_WindowEventID what) {
  SDL_Event ev{};
  ev.type = SDL_WINDOWEVENT;
  ev.window.event = what;
  return ev;
}

// Only the button number and state are set; the position stays 0,0, so these events say nothing
// about where the pointer is.
SDL_Event Button(Uint32 type, Uint8 button) {
  SDL_Event ev{};
  ev.type = type;
  ev.button.button = button;
  ev.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  return ev;
}

// Each test gets its own Xvfb server and a 1024x768 window on it; subclasses change only the
// screen string.
class WindowTest : public testing::Test {
 protected:
  // Width, height and depth in the form Xvfb takes, here a 24-bit screen.
  virtual const char* Screen() const { return "1280x1024x24"; }

  void SetUp() override {
    std::string why;
    xvfb_ = TXvfb::Start(Screen(), &why);
    // The test is skipped only when Xvfb is not installed at all; an installed server that fails
    // to start makes the test fail with its reason.
    if (!xvfb_ && FindProgram("Xvfb").empty()) CV_SKIP(why);
    ASSERT_TRUE(xvfb_) << why;
    // Both variables must be set before Open, so SDL's X11 driver connects to this private server
    // rather than to any other display.
    setenv("DISPLAY", xvfb_->Display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    backend_ = TSdlBackend::Open(1024, 768, "Chroma Volley", &why);
    ASSERT_TRUE(backend_) << why;
    // The new window's own focus and pointer events would land on top of the
    // ones a test pushes; let them pass first.
    PumpUntil([] { return SDL_GetKeyboardFocus() != nullptr; });
    // Input gathered while waiting for focus is dropped, so each test starts with no presses or
    // hits.
    input_ = TInput();
  }

  void TearDown() override {
    // The window goes first, while its X server is still running.
    backend_.reset();
    xvfb_.reset();
  }

  // Keeps pumping the fixture's backend into input_ until done holds; the tests treat a false
  // result as a timeout.
  bool PumpUntil(const std::function<bool()>& done) { return ::PumpUntil(*backend_, input_, done); }

  // The first tool not found is kept in missing_ for the skip message.
  bool NeedTools(std::initializer_list<const char*> tools) {
    for (const char* t : tools)
      if (FindProgram(t).empty()) {
        missing_ = t;
        return false;
      }
    return true;
  }

  // Our window's X id, position and size, as the X server sees them.
  struct TGeometry {
    std::string id;
    int x = 0, y = 0, width = 0, height = 0;
  };
  // xdotool prints one id per matching window; the anchored pattern matches only this exact title,
  // and the first id is taken. With no match, id stays empty and the geometry is looked up for an
  // empty id.
  TGeometry Geometry() {
    TGeometry g;
    std::istringstream ids(Shell("xdotool search --onlyvisible --name '^Chroma Volley$'"));
    ids >> g.id;
    // DISPLAY was pointed at the private server in SetUp.
    const TWindowGeometry w = WindowGeometry(std::getenv("DISPLAY"), g.id);
    g.x = w.x;
    g.y = w.y;
    g.width = w.width;
    g.height = w.height;
    return g;
  }

  // ImageMagick's import writes the window as an 8-bit PPM. The file name carries the process id
  // so parallel test processes do not clash. Failures are EXPECTs, so a possibly empty shot is
  // still returned and the callers' size checks stop the test.
  TShot Screenshot(const std::string& window_id) {
    TShot shot;
    const std::string path = testing::TempDir() + "cv_window_" + std::to_string(getpid()) + ".ppm";
    int status = -1;
    Shell("import -window " + window_id + " -depth 8 ppm:" + path, &status);
    EXPECT_EQ(status, 0) << "import failed";
    EXPECT_TRUE(ReadPpm(path, &shot)) << "cannot read " << path;
    std::remove(path.c_str());
    return shot;
  }

  std::unique_ptr<TXvfb> xvfb_;
  std::unique_ptr<TSdlBackend> backend_;
  TInput input_;
  std::string missing_;
};

// A frame with distinct channels in each block, so swapped channels, a wrong
// row pitch or a partial copy all show.
constexpr TRgb kBackground{90, 100, 110};
constexpr TRgb kOrange{255, 128, 0};
constexpr TRgb kBlue{0, 64, 255};
constexpr TRgb kGreen{32, 255, 96};

// Orange covers x 100 to 139 and blue x 140 to 179, both at y 50 to 79, so their shared edge shows
// a horizontal shift. The green square fills the last 16 columns and rows.
void DrawPattern(TCanvas& canvas) {
  canvas.DrawImage(Solid(canvas.Width(), canvas.Height(), kBackground), 0, 0);
  canvas.DrawImage(Solid(40, 30, kOrange), 100, 50);
  canvas.DrawImage(Solid(40, 30, kBlue), 140, 50);
  canvas.DrawImage(Solid(16, 16, kGreen), float(canvas.Width() - 16), float(canvas.Height() - 16));
}

// (120,60) lies inside the orange block and (150,70) inside the blue one. The bottom-right pixel
// must be green. width - 17 is the column just left of the square, which starts at width - 16, so
// a one-pixel shift or a short copy fails there.
void ExpectPattern(const TShot& shot, int width, int height, int tolerance) {
  EXPECT_TRUE(Near(shot.At(5, 5), kBackground, tolerance)) << "top left";
  EXPECT_TRUE(Near(shot.At(120, 60), kOrange, tolerance));
  EXPECT_TRUE(Near(shot.At(150, 70), kBlue, tolerance));
  EXPECT_TRUE(Near(shot.At(width - 1, height - 1), kGreen, tolerance)) << "bottom right";
  EXPECT_TRUE(Near(shot.At(width - 17, height - 1), kBackground, tolerance));
}

// 24-bit screens take the straight copy, 16-bit ones the conversion.
class PresentTest : public WindowTest, public testing::WithParamInterface<const char*> {
 protected:
  // Each instantiation runs the same tests on a server of a different depth.
  const char* Screen() const override { return GetParam(); }
};

TEST_P(PresentTest, WindowShowsTheCanvasAtItsSize) {
  if (!NeedTools({"xdotool", "import"})) CV_SKIP(missing_ << " is not installed");
  // A 16-bit screen keeps fewer bits per channel, so there colours are only compared within 12.
  const bool deep = std::string(GetParam()).ends_with("x24");
  TCanvas canvas;
  DrawPattern(canvas);
  backend_->Present(canvas);
  backend_->PumpEvents(input_);

  TGeometry g = Geometry();
  ASSERT_FALSE(g.id.empty()) << "no visible window titled Chroma Volley";
  // The X server must see exactly the size that Open asked for.
  EXPECT_EQ(g.width, 1024);
  EXPECT_EQ(g.height, 768);
  TShot shot = Screenshot(g.id);
  ASSERT_EQ(shot.width, 1024);
  ASSERT_EQ(shot.height, 768);
  ExpectPattern(shot, 1024, 768, deep ? 0 : 12);
}

// A resized window loses its surface; the next frame must still arrive.
TEST_P(PresentTest, PresentsAgainAfterTheSurfaceIsReplaced) {
  if (!NeedTools({"xdotool", "import"})) CV_SKIP(missing_ << " is not installed");
  TCanvas canvas;
  backend_->Present(canvas);
  TGeometry g = Geometry();
  ASSERT_FALSE(g.id.empty());
  // The window is resized from outside, as a user or window manager would. Events are pumped while
  // the X geometry is polled, so SDL takes in the change.
  Shell("xdotool windowsize " + g.id + " 800 600");
  ASSERT_TRUE(PumpUntil([&] { return Geometry().width == 800; }));
  backend_->PumpEvents(input_);

  // The canvas matches the new window size, so the pattern's corner checks fall on the new edges.
  TCanvas small(800, 600);
  DrawPattern(small);
  backend_->Present(small);
  TShot shot = Screenshot(g.id);
  ASSERT_EQ(shot.width, 800);
  ASSERT_EQ(shot.height, 600);
  const bool deep = std::string(GetParam()).ends_with("x24");
  ExpectPattern(shot, 800, 600, deep ? 0 : 12);
}

// Both depths on the same 1280x1024 screen.
INSTANTIATE_TEST_SUITE_P(Depths, PresentTest, testing::Values("1280x1024x24", "1280x1024x16"));

TEST_F(WindowTest, LettersComeFromTheLayoutAndOtherKeysFromTheirPositions) {
  // sym is what the layout reports: a letter counts by it, any other key by its position.
  struct TCase {
    SDL_Scancode scancode;
    SDL_Keycode sym;
    int code;
  } const cases[] = {
      {SDL_SCANCODE_1, SDLK_AMPERSAND, 49},  // AZERTY top row
      {SDL_SCANCODE_9, SDLK_UNKNOWN, 57},
      {SDL_SCANCODE_0, SDLK_UNKNOWN, 48},
      {SDL_SCANCODE_Y, SDLK_z, 'Z'},  // QWERTZ
      {SDL_SCANCODE_Z, SDLK_y, 'Y'},
      {SDL_SCANCODE_A, SDLK_q, 'Q'},  // AZERTY
      {SDL_SCANCODE_Z, SDLK_w, 'W'},
      {SDL_SCANCODE_W, SDLK_z, 'Z'},
      {SDL_SCANCODE_SEMICOLON, SDLK_s, 'S'},  // Dvorak
      {SDL_SCANCODE_Q, 0x439, 'Q'},           // Russian й: no Latin letter, the position's
      {SDL_SCANCODE_A, SDLK_UNKNOWN, 'A'},
      {SDL_SCANCODE_KP_0, SDLK_UNKNOWN, 96},
      {SDL_SCANCODE_KP_1, SDLK_KP_1, 97},
      {SDL_SCANCODE_KP_9, SDLK_UNKNOWN, 105},
      {SDL_SCANCODE_RETURN, SDLK_RETURN, 13},
      {SDL_SCANCODE_KP_ENTER, SDLK_UNKNOWN, 13},
      {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 27},
      {SDL_SCANCODE_SPACE, SDLK_SPACE, 32},
      {SDL_SCANCODE_BACKSPACE, SDLK_UNKNOWN, 8},
      {SDL_SCANCODE_TAB, SDLK_TAB, 9},
      {SDL_SCANCODE_LEFT, SDLK_LEFT, 37},
      {SDL_SCANCODE_UP, SDLK_UNKNOWN, 38},
      {SDL_SCANCODE_RIGHT, SDLK_UNKNOWN, 39},
      {SDL_SCANCODE_DOWN, SDLK_UNKNOWN, 40},
      {SDL_SCANCODE_F1, SDLK_F1, 112},
      {SDL_SCANCODE_F12, SDLK_UNKNOWN, 123},
      {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, 16},
      {SDL_SCANCODE_RSHIFT, SDLK_UNKNOWN, 16},
      {SDL_SCANCODE_LCTRL, SDLK_UNKNOWN, 17},
      {SDL_SCANCODE_RCTRL, SDLK_UNKNOWN, 17},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
    // A fresh input per case keeps hits from earlier cases out of the count.
    TInput input;
    Push(Key(SDL_KEYDOWN, c.scancode, c.sym));
    backend_->PumpEvents(input);
    EXPECT_TRUE(input.KeyDown(c.code));
    // One press must count as exactly one hit.
    EXPECT_EQ(input.KeyHit(c.code), 1);
    Push(Key(SDL_KEYUP, c.scancode, c.sym));
    backend_->PumpEvents(input);
    EXPECT_FALSE(input.KeyDown(c.code));
  }
}

// German QWERTZ: the key labelled Z lies where US keyboards have Y. Strg+Z is the
// editor's undo by the label, Strg+Y its redo.
TEST_F(WindowTest, CtrlChordsOnAGermanLayoutReadByTheLabel) {
  // Control is held through all three key events. The key in Y's position, labelled Z, is pressed
  // and released; the key in Z's position, labelled Y, is pressed and stays down. All are pumped
  // at once.
  Push(Key(SDL_KEYDOWN, SDL_SCANCODE_LCTRL, SDLK_LCTRL));
  Push(Key(SDL_KEYDOWN, SDL_SCANCODE_Y, SDLK_z));
  Push(Key(SDL_KEYUP, SDL_SCANCODE_Y, SDLK_z));
  Push(Key(SDL_KEYDOWN, SDL_SCANCODE_Z, SDLK_y));
  backend_->PumpEvents(input_);
  EXPECT_EQ(input_.KeyHit('Z'), 1);
  EXPECT_EQ(input_.PressModifiers('Z'), keys::kModControl);
  EXPECT_EQ(input_.KeyHit('Y'), 1);
  EXPECT_EQ(input_.PressModifiers('Y'), keys::kModControl);
  EXPECT_TRUE(input_.KeyDown('Y'));
  EXPECT_FALSE(input_.KeyDown('Z'));
}

TEST_F(WindowTest, UnmappedKeysAndRepeatsAreIgnored) {
  // Every key here is given a digit as its sym, so only its position can decide, and none of these
  // positions maps to a code.
  for (SDL_Scancode sc : {SDL_SCANCODE_CAPSLOCK, SDL_SCANCODE_MINUS, SDL_SCANCODE_F13,
                          SDL_SCANCODE_KP_PLUS, SDL_SCANCODE_DELETE})
    Push(Key(SDL_KEYDOWN, sc, SDLK_1));
  // AZERTY's key at M's place gives a comma: its M is elsewhere.
  Push(Key(SDL_KEYDOWN, SDL_SCANCODE_M, SDLK_COMMA));
  backend_->PumpEvents(input_);
  // No code in the whole range may be down or hit.
  for (int code = 0; code < keys::kCount; ++code) {
    EXPECT_FALSE(input_.KeyDown(code)) << code;
    EXPECT_EQ(input_.KeyHit(code), 0) << code;
  }

  // A repeat after the release must not count as a fresh press.
  Push(Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE, SDLK_SPACE));
  Push(Key(SDL_KEYUP, SDL_SCANCODE_SPACE, SDLK_SPACE));
  // The third event is marked as a repeat but follows a release, and it must leave the hit count
  // at 1.
  Push(Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE, SDLK_SPACE, true));
  backend_->PumpEvents(input_);
  EXPECT_EQ(input_.KeyHit(32), 1);
}

TEST_F(WindowTest, TextBecomesLatin1Characters) {
  struct TCase {
    const char* utf8;
    std::vector<int> chars;
  } const cases[] = {
      {"\xc3\x9c", {220}},  // Ü
      {"a\xc3\xa9\xe2\x82\xac"
       "b",
       {'a', 233, 'b'}},             // aé€b: the euro sign is dropped
      {"\xf0\x9f\x98\x80x", {'x'}},  // emoji
      {"x\xff\xc3y", {'x', 'y'}},    // malformed bytes
      {"\xc1\x81z", {'z'}},          // overlong 'A'
      {"\xc3\xbf", {255}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.utf8);
    SDL_Event ev{};
    ev.type = SDL_TEXTINPUT;
    // The text field is a fixed array; snprintf truncates and terminates, and every case here
    // fits.
    std::snprintf(ev.text.text, sizeof ev.text.text, "%s", c.utf8);
    Push(ev);
    TInput input;
    backend_->PumpEvents(input);
    std::vector<int> got;
    while (int ch = input.GetChar()) got.push_back(ch);
    EXPECT_EQ(got, c.chars);
  }
}

TEST_F(WindowTest, MouseReportsUnclampedPositionAndLeftButtonOnly) {
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = -20;
  move.motion.y = 900;
  Push(move);
  Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT));
  backend_->PumpEvents(input_);
  // Positions left of and below the 1024x768 window are reported unchanged.
  EXPECT_EQ(input_.MouseX(), -20);
  EXPECT_EQ(input_.MouseY(), 900);
  EXPECT_FALSE(input_.MouseDown());
  EXPECT_TRUE(input_.RightDown());  // reported apart, for the editor
  EXPECT_EQ(input_.RightPresses(), 1);

  Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT));
  backend_->PumpEvents(input_);
  EXPECT_TRUE(input_.MouseDown());
  Push(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT));
  backend_->PumpEvents(input_);
  EXPECT_FALSE(input_.MouseDown());
}

TEST_F(WindowTest, FocusChangeReleasesButtonAndKeys) {
  // Losing focus and gaining it must both clear held state.
  for (auto what : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}) {
    SCOPED_TRACE(what);
    TInput input;
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a));
    Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT));
    Push(WindowEvent(what));
    backend_->PumpEvents(input);
    EXPECT_FALSE(input.MouseDown());
    EXPECT_FALSE(input.KeyDown(65));
    // The press itself is discarded as well, not just released: no hit remains for 'A' (65).
    EXPECT_EQ(input.KeyHit(65), 0);
  }
}

TEST_F(WindowTest, QuitAndCloseRequestClosing) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  for (SDL_Event ev : {quit, WindowEvent(SDL_WINDOWEVENT_CLOSE)}) {
    TInput input;
    Push(ev);
    backend_->PumpEvents(input);
    // The event type names which of the two events failed.
    EXPECT_TRUE(input.CloseRequest()) << ev.type;
  }
  // Closing is the game's decision; the window goes on working.
  TCanvas canvas;
  backend_->Present(canvas);
  // After a close request, a new frame still leaves the window visible.
  EXPECT_FALSE(Shell("xdotool search --onlyvisible --name '^Chroma Volley$'").empty());
}

// Sums user and system time across all threads: 1 s plus 300000 us of user time and 200000 us of
// system time give 1.5 s.
double CpuSeconds() {
  rusage u;
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

TEST_F(WindowTest, WaitUntilSleepsToTheDeadlineTakingEventsIn) {
  // Pending events are taken in first, so only the pushed quit can arrive during the wait.
  backend_->PumpEvents(input_);
  // The quit arrives from another thread 50 ms into a 300 ms wait.
  std::thread pusher([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    SDL_Event ev{};
    ev.type = SDL_QUIT;
    SDL_PushEvent(&ev);
  });
  const double cpu = CpuSeconds();
  const std::int32_t deadline = backend_->Millisecs() + 300;
  backend_->WaitUntil(deadline, input_);
  const double used = CpuSeconds() - cpu;
  // The thread is joined before the checks, so it has finished however the wait ended.
  pusher.join();
  // WaitUntil must not return before the deadline, even though the quit arrived early.
  EXPECT_GE(backend_->Millisecs() - deadline, 0);
  EXPECT_TRUE(input_.CloseRequest());
  // A spinning wait would burn the whole 300 ms.
  EXPECT_LT(used, 0.1);
}

// Needs the window to grab the pointer; without that the position sticks to
// the edge the moment the drag leaves the window.
TEST_F(WindowTest, HeldDragIsFollowedOutsideTheWindow) {
  if (!NeedTools({"xdotool"})) CV_SKIP(missing_ << " is not installed");
  TCanvas canvas;
  backend_->Present(canvas);
  TGeometry g = Geometry();
  ASSERT_FALSE(g.id.empty());
  auto xdotool = [](const std::string& args) { Shell("xdotool " + args); };
  // The screen point is 100,60 inside the window, so the input must read 100,60.
  xdotool("mousemove " + std::to_string(g.x + 100) + " " + std::to_string(g.y + 60));
  ASSERT_TRUE(PumpUntil([&] { return input_.MouseX() == 100 && input_.MouseY() == 60; }))
      << input_.MouseX() << "," << input_.MouseY();
  xdotool("mousedown 1");
  ASSERT_TRUE(PumpUntil([&] { return input_.MouseDown(); }));
  // 1024 + 40 puts the pointer 40 pixels past the right edge; while the button is held, the input
  // must report 1064, not the edge.
  xdotool("mousemove " + std::to_string(g.x + 1024 + 40) + " " + std::to_string(g.y + 700));
  EXPECT_TRUE(PumpUntil([&] { return input_.MouseX() == 1064 && input_.MouseY() == 700; }))
      << input_.MouseX() << "," << input_.MouseY();
  xdotool("mouseup 1");
  EXPECT_TRUE(PumpUntil([&] { return !input_.MouseDown(); }));
}

// SDL must not settle for a driver that draws nowhere either.
TEST(SdlBackendWithoutDisplay, OpenFailsNamingTheCause) {
  // A fresh process per case, so no SDL state from other tests leaks in.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // A null entry means the variable is unset and SDL chooses a driver itself.
  std::vector<const char*> drivers = {"x11"};
  // A free graphics card would rightly give a full-screen display.
  if (access("/dev/dri/card0", R_OK | W_OK) != 0) drivers.push_back(nullptr);
  for (const char* driver : drivers) {
    SCOPED_TRACE(driver ? driver : "any driver");
    // The block runs in a child process, which exits with 0 only when Open returned null with a
    // non-empty reason. The reason is printed to stderr, where it must mention that DISPLAY is not
    // set.
    EXPECT_EXIT(
        {
          unsetenv("DISPLAY");
          unsetenv("WAYLAND_DISPLAY");
          if (driver)
            setenv("SDL_VIDEODRIVER", driver, 1);
          else
            unsetenv("SDL_VIDEODRIVER");
          std::string error;
          auto backend = TSdlBackend::Open(1024, 768, "Chroma Volley", &error);
          std::fprintf(stderr, "reason: %s\n", error.c_str());
          std::_Exit(backend == nullptr && !error.empty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "reason: .*DISPLAY is not set");
  }
}

}  // namespace
