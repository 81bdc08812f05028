// The level editor in the browser, beside the game's page: the same editor as
// the desktop's, on the browser back-end. Its levels go into the player's own
// folder, the one the game's page keeps in the browser's storage, and a share
// links to the game's page beside this one. One editor frame per browser frame
// when one is due, as the game's page runs the game (game/web_main.cpp).
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "editor.h"
#include "font.h"
#include "image_set.h"
#include "notices.h"
#include "platform.h"
#include "player_data.h"
#include "rules.h"
#include "settings_file.h"
#include "sound_effects.h"
#include "translate.h"
#include "web_backend.h"
#include "web_font.h"
#include "web_language.h"
#include "web_loop.h"
#include "web_page.h"
#include "web_storage.h"

namespace {
struct TWebEditor {
  TWebBackend backend;
  TPlatform platform{backend};
  TImageSet images;
  std::unique_ptr<TFont> font;
  std::unique_ptr<TEditor> editor;  // none until the pictures are loaded, and after a quit
  std::string page_told;            // the mode and entry the page was last told
};

TWebEditor& WebEditor() {
  static TWebEditor* app = new TWebEditor;  // lives as long as the page
  return *app;
}

constexpr const char* kGamePage = "index.html";

// As the desktop editor without --levels: saves among the player's own levels, starts from
// the shipped level of that number, keeps recovery copies beside them.
TLevelFolders Folders() {
  const std::filesystem::path data = PlayerDataFolder();
  return {data / "Level", "Level", data / "Recovery", true};
}

void OpenEditor(TWebEditor& app) {
  StartInPageLanguage();
  app.editor = std::make_unique<TEditor>(app.platform, app.images, TLevelStore(Folders()), 1);
  TEditor& editor = *app.editor;
  editor.SetLinkBase(AddressBeside(kGamePage));
  editor.on_shared = [&editor](const std::string& link) {
    ShowLinkOnPage(link, editor.SharedCode());
  };
  editor.on_saved = [](std::int32_t level) {
    // TRANSLATORS: followed by the number of the player's own level
    ShowStatusOnPage(Tr("Gespeichert als eigenes Level ") + std::to_string(level));
  };
  auto settings = std::make_shared<TSettingsFile>(PlayerDataFolder());
  editor.SetAssists(AssistsSetting(*settings));
  editor.on_assists_changed = [settings, &editor](bool on) {
    if (const int error = KeepAssistsSetting(*settings, on))
      editor.Show(Tr("Hilfen-Einstellung nicht gespeichert: ") + WriteErrorText(error));
  };
}

// A page cannot close itself: a quit leaves this screen until Enter or a click opens the
// editor again (on level 1; what was unsaved the player gave up, or it waits as a recovery
// copy).
void ShowQuit(TWebEditor& app) {
  app.editor.reset();
  TPlatform& platform = app.platform;
  platform.Cls();
  const float x = float(platform.GraphicsWidth() / 2), y = float(platform.GraphicsHeight() / 2);
  platform.DrawText(Tr("Editor beendet"), x, y);
  platform.DrawText(Tr("Enter drücken oder klicken: Editor wieder öffnen"), x, y + 100);
  platform.Flip(TFlipSync::kNow);
  platform.FlushKeys();
  platform.Input().LeftPresses();
}

const char* ModeName(TEditor::TMode mode) {
  switch (mode) {
    case TEditor::TMode::kEdit:
      return "edit";
    case TEditor::TMode::kNumber:
      return "number";
    case TEditor::TMode::kConfirm:
      return "confirm";
    case TEditor::TMode::kHelp:
      return "help";
    case TEditor::TMode::kShare:
      return "share";
    case TEditor::TMode::kPlayTest:
      return "playtest";
  }
  return "edit";
}

// The page's touch buttons follow the editor's mode; a question's yes is the language's letter;
// a number entry is repeated beside the canvas, where a phone's reader can read it.
void TellMode(TWebEditor& app) {
  const std::string mode = app.editor ? ModeName(app.editor->Mode()) : "closed";
  std::string entry;
  if (app.editor && app.editor->Mode() == TEditor::TMode::kNumber)
    entry =
        (app.editor->Purpose() == TEditor::TPurpose::kSaveAs ? Tr("Speichern unter Levelnummer:")
                                                             : Tr("Level öffnen, Levelnummer:")) +
        std::string(" ") + app.editor->Digits();
  if (mode + "\n" + entry == app.page_told) return;
  app.page_told = mode + "\n" + entry;
  ShowEditorModeOnPage(mode, std::string("Key") + *Tr("J"), entry);
}

bool Step(TWebEditor& app) {
  if (!app.editor) {
    if (app.platform.TakeInput().KeyHit(rules::kStartKey) || app.platform.Input().LeftPresses() > 0)
      OpenEditor(app);
    TellMode(app);
    return true;
  }
  if (!app.editor->FrameDue()) return true;
  app.editor->Frame();
  app.editor->BetweenFrames();
  if (app.editor->Finished()) ShowQuit(app);
  TellMode(app);
  return true;
}
}  // namespace

int main() {
  TWebEditor& app = WebEditor();
  app.platform.LoadSounds(EffectSounds());
  // As the game's page: the player's files read in first, each step in a task of its own.
  MountPersistentFolder(PlayerDataFolder(), [] {
    InNextTask([] {
      TWebEditor& app = WebEditor();
      std::string error;
      if (!LoadImageSet(app.images, &error) || !LoadPageFont(app.platform, app.font, &error)) {
        std::fprintf(stderr, "chromavolley-editor: %s\n", error.c_str());
        return;
      }
      OpenEditor(app);
      RunEachBrowserFrame(app.backend, [] { return Step(WebEditor()); });
    });
  });
  return 0;
}
