// chromavolley-editor: opens a level of the game's data folder in the level
// editor, in the game's window with its images and font.
#include <csignal>
#include <cstdio>
#include <string>

#include "assists_setting.h"
#include "editor.h"
#include "font.h"
#include "image_set.h"
#include "platform.h"
#include "player_data.h"
#include "program_dir.h"
#include "sdl_backend.h"

// In sanitizer builds: the system's D-Bus library, opened by SDL, keeps a
// buffer until the process ends; that is not ours to free.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}

namespace {
constexpr const char* kHelp =
    "usage: chromavolley-editor [N]\n"
    "\n"
    "Edits Level/LevelN.dat of the game's data folder (level 1 when N is left out).\n"
    "\n"
    "  left click on empty space   place a brick of the current colour and faction\n"
    "  left drag on a brick        move it (the topmost brick under the pointer)\n"
    "  right click on a brick      delete it\n"
    "  1, 2, 3                     the colour of button 1, 2 or 3\n"
    "  Tab                         the next look-alike: another colour with the same checksum\n"
    "  F                           new bricks: Enemy or Player\n"
    "  G                           the 8-pixel grid on or off\n"
    "  Ctrl+Z                      undo\n"
    "  Ctrl+Y, Ctrl+Shift+Z        redo\n"
    "  Ctrl+S                      save under the current level number\n"
    "  Ctrl+Shift+S                save under another level number\n"
    "  Ctrl+O                      open another level\n"
    "  P                           play-test the level; Escape comes back\n"
    "  Escape, closing the window  quit (asks first when there are unsaved changes)\n"
    "\n"
    "Level numbers are typed as digits; Backspace corrects, Enter confirms, Escape\n"
    "cancels. Bricks the level checks warn about are outlined; the pointer on one\n"
    "shows why.\n";

int Fail(const std::string& message) {
  std::fprintf(stderr, "chromavolley-editor: %s\n", message.c_str());
  return 2;
}

bool LevelNumber(const std::string& arg, std::int32_t* level) {
  if (arg.empty() || arg.size() > 9 || arg.find_first_not_of("0123456789") != std::string::npos)
    return false;
  *level = std::stoi(arg);
  return *level >= 1;
}
}  // namespace

int main(int argc, char** argv) {
  std::int32_t level = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kHelp, stdout);
      return 0;
    }
    if (i > 1 || !LevelNumber(arg, &level))
      return Fail("expected a level number from 1, not \"" + arg + "\"\n" + kHelp);
  }
  if (!ChangeToProgramFolder()) return Fail("cannot find the program's folder");
  // Over a file-size limit a write then fails with EFBIG, which the editor
  // reports, instead of the signal ending it.
  std::signal(SIGXFSZ, SIG_IGN);

  TImageSet images;
  std::string error;
  if (!LoadImageSet(images, &error)) return Fail(error);
  auto backend =
      TSdlBackend::Open(TCanvas::kWidth, TCanvas::kHeight, "Chroma Volley Editor", &error);
  if (!backend) return Fail("cannot open the window: " + error);
  auto font = TFont::Open(TFont::kDefaultPath, TFont::kGameSize, &error);
  if (!font) return Fail(error);

  TPlatform platform(*backend);
  platform.Canvas().SetFont(font.get());
  TEditor editor(platform, images, level);
  const std::string data = PlayerDataFolder();
  editor.SetAssists(LoadAssistsSetting(data));
  editor.onAssistsChanged = [data](bool on) { SaveAssistsSetting(data, on); };
  editor.Run();
  return 0;
}
