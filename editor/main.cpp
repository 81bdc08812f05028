// chromavolley-editor: opens a level in the level editor, in the game's
// window with its images and font.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "command_line.h"
#include "editor.h"
#include "editor_controls.h"
#include "image_set.h"
#include "language_setting.h"
#include "notices.h"
#include "platform.h"
#include "player_data.h"
#include "program_dir.h"
#include "sdl_backend.h"
#include "settings_file.h"
#include "sound_effects.h"
#include "stop_signals.h"
#include "translate.h"
#include "ttf_font.h"

// In sanitizer builds: the system's D-Bus library, opened by SDL, keeps a
// buffer until the process ends; that is not ours to free.
extern "C" const char* __lsan_default_suppressions() {
  // One suppression per line, in LeakSanitizer's "leak:<module>" form.
  return "leak:libdbus-1.so\n";
}

namespace {
namespace fs = std::filesystem;

// Help follows this text with one line per entry of EditorControls and then kAfterControls, so the
// key table is built from the controls, not written here.
constexpr const char* kUsage =
    " [--levels DIR] [N]\n"
    "\n"
    "Edits level N (1 when left out). It opens your own LevelN.dat from\n"
    "$XDG_DATA_HOME/chromavolley/Level (~/.local/share/chromavolley/Level when\n"
    "XDG_DATA_HOME is unset) if there is one, else the game's shipped level N as a\n"
    "starting point, else an empty level, and always saves into your own folder.\n"
    "Unsaved changes are kept as a recovery copy in the Recovery folder beside it,\n"
    "also when the editor is ended by SIGTERM or SIGHUP, and offered when the\n"
    "level is opened again.\n"
    "\n"
    "  --levels DIR                edit the levels in DIR directly: open and save\n"
    "                              DIR/LevelN.dat (the game's designers edit the\n"
    "                              checkout's Level/ so)\n"
    "  --help                      display this help and exit\n"
    "  --version                   output version information and exit\n"
    "  --                          end of the options\n"
    "\n"
    "The editor's keys and mouse (F1 shows them over the level too):\n"
    "\n";

constexpr const char* kAfterControls =
    "\n"
    "Level numbers are typed as digits; Backspace corrects, Enter confirms, Escape\n"
    "cancels. Bricks the level checks warn about are outlined; the pointer on one\n"
    "shows why. Player bricks carry a white corner.\n";

std::string Help(const std::string& name) {
  std::string help = "Usage: " + name + kUsage;
  for (const TControl& c : EditorControls()) {
    std::string keys = c.keys_en;
    // Pads the keys to 28 columns with at least one space after them. "Ctrl+S" becomes 28
    // characters, while a 30-character key gets 31, so its description still stands apart.
    keys.resize(std::max<std::size_t>(keys.size() + 1, 28), ' ');
    help += "  " + keys + c.what_en + "\n";
  }
  return help + kAfterControls;
}

// Replaced from argv[0] at the start of main; every message written to stderr is prefixed with it.
std::string gName = "chromavolley-editor";

int Fail(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", gName.c_str(), message.c_str());
  // Returned straight from main, so each failure reported through here ends the program with
  // status 2.
  return 2;
}

bool LevelNumber(const std::string& arg, std::int32_t* level) {
  // At most nine digits keeps std::stoi inside int32 range (999999999 fits), so it never throws.
  // Signs, spaces and an empty text are refused here.
  if (arg.empty() || arg.size() > 9 || arg.find_first_not_of("0123456789") != std::string::npos)
    return false;
  *level = std::stoi(arg);
  // "0" and "000" pass the digit check but are refused here, since levels start at 1.
  return *level >= 1;
}

// The player's folder, or with --levels the named one, for saves; the
// program's own Level/ only to start from.
TLevelFolders Folders(const std::string& levels_dir) {
  const fs::path data = PlayerDataFolder();
  // Without a data folder the editor still runs with empty own and recovery paths, which the
  // store's writer turns into ENOENT instead of writing into the current folder.
  if (data.empty())
    std::fprintf(stderr,
                 "%s: neither XDG_DATA_HOME nor HOME names a folder; "
                 "nothing can be saved\n",
                 gName.c_str());
  const fs::path recoveries = data.empty() ? fs::path() : data / "Recovery";
  // With --levels the designer's folder is both read and written, so there is no shipped fallback.
  // Its recovery copies get a folder of their own per DIR, apart from the player's.
  if (!levels_dir.empty())
    return {fs::absolute(levels_dir),
            {},
            recoveries.empty() ? fs::path() : RecoveryFolderFor(recoveries, levels_dir),
            false};
  // Shipped levels come from Level/ under the current folder, which main has by then changed to
  // the program's folder.
  return {data.empty() ? fs::path() : data / "Level", fs::current_path() / "Level", recoveries,
          true};
}
}  // namespace

int main(int argc, char** argv) {
  gName = ProgramName(argc > 0 ? argv[0] : nullptr, "chromavolley-editor");
  std::int32_t level = 1;
  bool level_given = false;
  std::string levels_dir;
  const std::vector<TArgument> args = SplitArguments(argc, argv);
  // Options and the operand may come in any order; --help and --version end the program at once,
  // even after other arguments.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const TArgument& arg = args[i];
    if (arg.option && (arg.text == "--help" || arg.text == "-h")) {
      std::fputs(Help(gName).c_str(), stdout);
      return 0;
    }
    if (arg.option && arg.text == "--version") {
      std::fputs(VersionText(gName).c_str(), stdout);
      return 0;
    }
    bool missing = false;
    // Tested before the unrecognized-option error below, so a recognised --levels never reaches
    // it; without a folder after it, missing is set and it is a usage error.
    if (OptionValue(args, &i, "--levels", &levels_dir, &missing)) {
      if (missing) return UsageError(gName, "option '--levels' requires a folder");
      std::error_code ec;
      // Checked at once, so a mistyped DIR fails before any window opens.
      if (!fs::is_directory(levels_dir, ec)) return Fail("no folder \"" + levels_dir + "\"");
      continue;
    }
    if (arg.option) return UsageError(gName, "unrecognized option '" + arg.text + "'");
    // Only one level number is accepted; a second one is an error even when it is the same number.
    if (level_given) return UsageError(gName, "extra operand '" + arg.text + "'");
    if (!LevelNumber(arg.text, &level))
      return UsageError(gName, "expected a level number from 1, not '" + arg.text + "'");
    level_given = true;
  }
  // Before the folder changes, while a relative DIR still means what was typed.
  if (!levels_dir.empty()) levels_dir = fs::absolute(levels_dir).string();
  // From here on the current folder is the program's folder, which Folders later uses to find the
  // shipped Level/.
  if (!ChangeToProgramFolder()) return Fail("cannot find the program's folder");
  // Over a file-size limit a write then fails with EFBIG, which the editor
  // reports, instead of the signal ending it.
  std::signal(SIGXFSZ, SIG_IGN);

  TImageSet images;
  std::string error;
  // Each loading failure below ends the program with status 2 before the editor is built, printing
  // the loader's message.
  if (!LoadImageSet(images, &error)) return Fail(error);
  auto backend =
      TSdlBackend::Open(TCanvas::kWidth, TCanvas::kHeight, "Chroma Volley Editor", &error);
  if (!backend) return Fail("cannot open the window: " + error);
  backend->LoadSounds(EffectSounds());
  auto font = TTtfFont::Open(TTtfFont::kDefaultPath, TFont::kGameSize, &error);
  if (!font) return Fail(error);

  TPlatform platform(*backend);
  platform.Canvas().SetFont(font.get());
  StartInChosenLanguage(PlayerDataFolder(), LocaleLanguage());
  // The store's folders are worked out only now, after the folder change, so the shipped path
  // points into the program's folder.
  TEditor editor(platform, images, TLevelStore(Folders(levels_dir)), level);
  // After the window opened, so these handlers stand in for SDL's own, which
  // would turn the signal into a close request that asks and waits.
  editor.StopWhen(CatchStopSignals());
  const std::string data = PlayerDataFolder();
  std::string complaint;
  editor.SetLinkBase(DesktopShareBase(data, &complaint));
  // A complaint is only reported; the editor runs on with whatever link base came back.
  if (!complaint.empty()) std::fprintf(stderr, "%s: %s\n", gName.c_str(), complaint.c_str());
  TSettingsFile settings(data);
  editor.SetAssists(AssistsSetting(settings));
  // The handler captures settings and editor by reference; both live in main until Run returns.
  editor.on_assists_changed = [&settings, &editor](bool on) {
    // A non-zero errno from keeping the setting is reported twice: on stderr with the settings
    // file's path, and inside the editor.
    if (const int error = KeepAssistsSetting(settings, on)) {
      std::fprintf(stderr, "%s: cannot keep the assists setting in %s: %s\n", gName.c_str(),
                   settings.Path().c_str(), std::strerror(error));
      editor.Show(Tr("Hilfen-Einstellung nicht gespeichert: ") + WriteErrorText(error));
    }
  };
  editor.Run();
  return 0;
}
