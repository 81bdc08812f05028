// Chroma Volley: start-up, then the frame loop until Escape or the window closes.
#include <cstdint>
#include <cstdio>
#include <string>

#include "command_line.h"
#include "font.h"
#include "image.h"
#include "image_set.h"
#include "language_setting.h"
#include "level_proof.h"
#include "platform.h"
#include "player_data.h"
#include "player_session.h"
#include "png_io.h"
#include "program_dir.h"
#include "sdl_backend.h"
#include "sound_effects.h"
#include "ttf_font.h"

// In sanitizer builds: the system's D-Bus library, opened by SDL, keeps a
// buffer until the process ends; that is not ours to free.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}

namespace {
int Fail(const std::string& message) {
  std::fprintf(stderr, "chromavolley: %s\n", message.c_str());
  return 1;
}

std::string Help(const std::string& name) {
  return "Usage: " + name +
         " [OPTION]\n"
         "Chroma Volley, an arcade game: hold the left mouse button and drag to lay\n"
         "aim circles, choose red, green or blue with 1, 2 and 3, and release to fire\n"
         "them as a volley of rising bricks at the enemy bricks of the same colour sum.\n"
         "F1 in the game shows how to play; the manual page chromavolley(6) tells more.\n"
         "\n"
         "  --help     display this help and exit\n"
         "  --version  output version information and exit\n"
         "\n"
         "With no option it opens the game's window.\n";
}

// The game reads nothing from its command line but these two; anything else
// is a mistake, told before any window opens. -1: go on and play.
int ReadCommandLine(int argc, char** argv) {
  const std::string name = ProgramName(argc > 0 ? argv[0] : nullptr, "chromavolley");
  for (const TArgument& arg : SplitArguments(argc, argv)) {
    if (arg.option && arg.text == "--help") {
      std::fputs(Help(name).c_str(), stdout);
      return 0;
    }
    if (arg.option && arg.text == "--version") {
      std::fputs(VersionText(name).c_str(), stdout);
      return 0;
    }
    return UsageError(name, arg.option ? "unrecognized option '" + arg.text + "'"
                                       : "extra operand '" + arg.text + "'");
  }
  return -1;
}
}  // namespace

int main(int argc, char** argv) {
  if (const int status = ReadCommandLine(argc, argv); status >= 0) return status;
  if (!ChangeToProgramFolder()) return Fail("cannot find the program's folder");

  TImageSet images;
  std::string error;
  if (!LoadImageSet(images, &error)) return Fail(error);

  auto backend = TSdlBackend::Open(TCanvas::kWidth, TCanvas::kHeight, "Chroma Volley", &error);
  if (!backend) return Fail("cannot open the window: " + error);

  // The icon is a nicety: a missing or broken file leaves the window without.
  if (const TImageResult icon = LoadImage("gfx/Icon.png", false); icon.image)
    backend->SetIcon(*icon.image);
  backend->LoadSounds(EffectSounds());

  auto font = TTtfFont::Open(TTtfFont::kDefaultPath, TFont::kGameSize, &error);
  if (!font) return Fail(error);

  TPlatform platform(*backend);
  platform.Canvas().SetFont(font.get());
  StartInChosenLanguage(PlayerDataFolder(), LocaleLanguage());
  TPlayerSetup setup{PlayerDataFolder(), true};
  setup.generate_level = [&images](std::uint64_t seed, int difficulty) {
    return GenerateLevel(images, seed, difficulty).bricks;
  };
  MakePlayersGame(platform, images, setup)->Run();
  return 0;
}
