// Chroma Volley in the browser. A page must hand control back to the browser
// after every frame, so the loop is the browser's frame callback
// (RunEachBrowserFrame): each call runs the game's steps that came due
// since the last one, as the desktop's loop does (TGame::CatchUpFrame), so a
// 144 Hz screen does not speed the game up and a slow phone does not slow it. Asyncify could keep
// TGame::Run's blocking loop instead, but it rewrites the whole program to unwind and resume the
// stack, which makes the download larger and every frame slower; one callback that calls
// TGame::CatchUpFrame needs neither.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "language_setting.h"
#include "level_code_keep.h"
#include "level_proof.h"
#include "player_data.h"
#include "player_session.h"
#include "translate.h"
#include "web_app.h"
#include "web_font.h"
#include "web_language.h"
#include "web_loop.h"
#include "web_page.h"
#include "web_storage.h"

bool gWebWaitForTests = false;
TWebBackend* gWebTestBackend = nullptr;

TWebApp& WebApp() {
  // Both live as long as the page.
  static TWebApp* app = new TWebApp(gWebTestBackend ? *gWebTestBackend : *new TWebBackend);
  return *app;
}

namespace {
// The page's memory, outside the player's folder: a linked level is the
// player's only once S keeps it.
constexpr const char* kLinkedFolder = "/linked";

// The player's folder, and the level of a link the page was opened with.
TPlayerSetup PageSetup() {
  TPlayerSetup setup;
  setup.folder = PlayerDataFolder();
  setup.make_own_levels_hint = kMakeOwnLevelsHintInBrowser;
  setup.make_own_levels_hint_by_touch = kMakeOwnLevelsHintByTouch;
  const std::string fragment = PageFragment();
  if (fragment.rfind(kLevelLinkMark, 0) != 0) return setup;
  std::string bytes;
  const TLevelCodeError error = DecodeLevelCode(CodeInPastedText(fragment), &bytes);
  if (error != TLevelCodeError::kNone) {
    setup.link_error = error;
    return setup;
  }
  const std::string file = std::string(kLinkedFolder) + "/Level1.dat";
  std::error_code ignored;
  std::filesystem::create_directories(kLinkedFolder, ignored);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  setup.linked_level = file;
  return setup;
}

// The page's setup, with the generated sets' levels made and proven as on the desktop.
TPlayerSetup PlayersSetup(TWebApp& app) {
  TPlayerSetup setup = PageSetup();
  setup.generate_level = [&images = app.images](std::uint64_t seed, int difficulty) {
    return GenerateLevel(images, seed, difficulty).bricks;
  };
  return setup;
}

// The page's own texts follow the canvas's.
void LanguageChanged(TLanguage) {
  TranslatePage();
}

// A page cannot close itself: Escape leaves this screen on the canvas until Enter or a tap
// starts a new game.
void ShowEnded(TWebApp& app) {
  app.ended = true;
  app.platform.Cls();
  const int w = app.platform.GraphicsWidth(), h = app.platform.GraphicsHeight();
  app.platform.DrawText(Tr("Spiel beendet"), float(w / 2), float(h / 2));
  app.platform.DrawText(Tr("Enter drücken oder tippen für ein neues Spiel"), float(w / 2),
                        float(h / 2 + 100));
  app.platform.SetTouchLayout({rules::kStartKey, {}});
  app.platform.Flip(TFlipSync::kNow);
  // Keys pressed before the end must not start the new game.
  app.platform.Input().FlushKeys();
  MarkBrowserGameEnded(true);
}

void NewGameAfterEnd(TWebApp& app) {
  app.game.reset();
  app.game = MakePlayersGame(app.platform, app.images, PlayersSetup(app), LanguageChanged);
  app.ended = false;
  MarkBrowserGameEnded(false);
}

// A level link opened in this tab (only its fragment changed) opens as a page opened with it
// would, but never in a level: it waits for a start, won, lost or ended screen.
bool OpenNewLink(TWebApp& app) {
  const TGameState state = app.game->iGameState;
  const bool between_levels =
      app.ended || state == TGameState::kStartScreen || state == TGameState::kLost;
  if (!between_levels || !NewLevelLinked()) return false;
  NewGameAfterEnd(app);
  return true;
}

// One frame when one is due; false only when there is no game.
bool Step(TWebApp& app) {
  if (!app.game) return false;
  if (OpenNewLink(app)) return true;
  if (app.ended) {
    if (app.platform.TakeInput().KeyHit(rules::kStartKey)) NewGameAfterEnd(app);
    return true;
  }
  if (!app.game->FrameDue()) return true;
  if (app.game->Finished()) {
    ShowEnded(app);
    return true;
  }
  app.game->CatchUpFrame();
  return true;
}

bool Fail(const std::string& error) {
  std::fprintf(stderr, "chromavolley: %s\n", error.c_str());
  return false;
}

bool LoadFont(TWebApp& app) {
  std::string error;
  return LoadPageFont(app.platform, app.font, &error) || Fail(error);
}

bool LoadPictures(TWebApp& app) {
  std::string error;
  return (LoadImageSet(app.images, &error) || Fail(error)) && LoadFont(app);
}

void MakeGameOfThePlayer(TWebApp& app) {
  app.game = MakePlayersGame(app.platform, app.images, PlayersSetup(app), LanguageChanged);
}

void MakeGame(TWebApp& app, bool bare_rules) {
  if (bare_rules) {
    app.game = std::make_unique<TGame>(app.platform, app.images);
    return;
  }
  StartInPageLanguage();
  MakeGameOfThePlayer(app);
}
}  // namespace

bool StartWebGame(bool bare_rules) {
  TWebApp& app = WebApp();
  if (!LoadPictures(app)) return false;
  MakeGame(app, bare_rules);
  return true;
}

namespace {
// The language, the game and its first frame in tasks of their own: together they kept a
// slow phone's page from answering for a fifth of a second.
void MakeGameAndRun() {
  StartInPageLanguage();
  InNextTask([] {
    MakeGameOfThePlayer(WebApp());
    InNextTask([] { RunEachBrowserFrame(WebApp().backend, [] { return Step(WebApp()); }); });
  });
}

// An image a task: on a slow phone the first decoding of all of them at once kept the page
// from answering for half a second.
void LoadNextPicture() {
  static int next = 0;
  TWebApp& app = WebApp();
  std::string error;
  if (next < ImageSetFiles()) {
    if (!LoadImageSetFile(app.images, next++, &error)) return void(Fail(error));
    return InNextTask(LoadNextPicture);
  }
  if (LoadFont(app)) InNextTask(MakeGameAndRun);
}
}  // namespace

void StartWebLoop() {
  // The kept files are read in before the first frame, so the start screen knows them. Each
  // step runs in a task of its own: on a slow phone the browser compiles the code each runs
  // on first use, and together they would keep the page from answering for long. The canvas
  // and the memory that presents it are made in steps of their own too.
  MountPersistentFolder(PlayerDataFolder(), [] {
    InNextTask([] {
      WebApp();
      InNextTask([] {
        TWebApp& app = WebApp();
        app.backend.PrepareToPresent(app.platform.GraphicsWidth(), app.platform.GraphicsHeight());
        InNextTask(LoadNextPicture);
      });
    });
  });
}

int main() {
  if (gWebWaitForTests)
    WebApp();
  else
    StartWebLoop();
  return 0;
}
