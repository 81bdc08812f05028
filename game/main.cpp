// Chroma Volley: start-up, then the frame loop until Escape or the window closes.
#include <cstdio>
#include <string>

#include "font.h"
#include "image.h"
#include "image_set.h"
#include "language_setting.h"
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
}  // namespace

int main() {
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
  MakePlayersGame(platform, images, TPlayerSetup{PlayerDataFolder(), true})->Run();
  return 0;
}
