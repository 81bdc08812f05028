// The game in English: the language the player chose with L (kept in the
// settings, over the locale), and every text of every screen fitting the
// canvas in each language.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "english.h"
#include "game_fixture.h"
#include "language_setting.h"
#include "player_data.h"
#include "settings_file.h"
#include "text_fit.h"
#include "translate.h"

namespace {
namespace fs = std::filesystem;

// The installed game, German until a test or L says otherwise.
class TLanguageFixture : public TGameFixture {
 public:
  explicit TLanguageFixture(const Levels& levels = {}) : TGameFixture(levels) {}
  std::string Folder() const { return (dir_ / "data" / "chromavolley").string(); }
  TEnglishCatalogue catalogue{TLanguage::kGerman};
  // generated: the generated sets, of levels without bricks.
  void Restart(const std::string& linked = "", bool generated = false) {
    TPlayerSetup setup{Folder()};
    setup.linked_level = linked;
    if (generated)
      setup.generate_level = [](std::uint64_t, int) { return std::vector<TLevelRecord>{}; };
    game = MakePlayersGame(h.platform, images, setup);
  }
  void Press(int key) {
    h.backend.PressKey(key);
    Frames();
  }
};

TEST(LanguageTest, LSwitchesTheStartScreenAndTheChoiceIsKeptOverTheLocale) {
  TLanguageFixture f({{1, {Enemy(300, 200, 248, 48, 48)}}});
  // With no settings file yet, the choice falls to the locale passed in, here English.
  SetLanguage(ChosenLanguage(f.Folder(), TLanguage::kEnglish));
  f.Restart();
  f.Frames();
  EXPECT_TRUE(f.Shows("Press ENTER to start", 512, 384));
  EXPECT_TRUE(f.Shows("F1: help – how to play", 512, 408));
  EXPECT_TRUE(f.Shows("Classic \u00b7 Level 1 of 12 \u00b7 Tab My levels", 10, 8));
  EXPECT_FALSE(fs::exists(SettingsPath(f.Folder()))) << "the locale's choice is not written";

  // On the start screen L flips English to German and writes that choice, which then wins over any
  // locale.
  f.Press(rules::kLanguageKey);
  EXPECT_TRUE(f.Shows("ENTER Druecken zum starten", 512, 384));
  EXPECT_TRUE(f.Shows("Spiel \u00b7 Level 1 von 12 \u00b7 Tab Eigene Level", 10, 8));
  EXPECT_EQ(LanguageSetting(TSettingsFile(f.Folder())), TLanguage::kGerman);
  EXPECT_EQ(ChosenLanguage(f.Folder(), TLanguage::kEnglish), TLanguage::kGerman)
      << "the player's choice goes over an English locale";

  // The assists' setting stays beside it.
  f.Press(rules::kAssistsKey);
  f.Press(rules::kLanguageKey);
  EXPECT_TRUE(f.Shows("Press ENTER to start", 512, 384));
  EXPECT_EQ(ReadSettings(SettingsPath(f.Folder())),
            (TSettings{{"assists", "on"}, {"language", "en"}}));
  EXPECT_EQ(ChosenLanguage(f.Folder(), TLanguage::kGerman), TLanguage::kEnglish);

  // L starts nothing and is read only on the start screen.
  EXPECT_EQ(f.game->iGameState, TGameState::kStartScreen);
  // After the start key the game is in play, where L changes neither the language nor the English
  // texts.
  f.Press(rules::kStartKey);
  f.Press(rules::kLanguageKey);
  EXPECT_EQ(Language(), TLanguage::kEnglish);
  EXPECT_TRUE(f.Shows("Colour energy:", 20, 150)) << testing::PrintToString(f.Texts());
}

TEST(LanguageTest, AnUnreadableOrForeignSettingLeavesTheLocalesLanguage) {
  TLanguageFixture f;
  fs::create_directories(f.Folder());
  // A foreign code, an empty value and bytes that are no key=value line each leave the locale's
  // language.
  for (const char* kept : {"language=fr\n", "language=\n", "\x01\x02 garbage"}) {
    std::ofstream(SettingsPath(f.Folder())) << kept;
    EXPECT_EQ(ChosenLanguage(f.Folder(), TLanguage::kEnglish), TLanguage::kEnglish) << kept;
  }
  // An empty folder has no settings file to read, so the locale decides.
  EXPECT_EQ(ChosenLanguage("", TLanguage::kEnglish), TLanguage::kEnglish) << "no folder";
}

// Every screen with its texts, as a player meets them.
struct TScreen {
  const char* name;
  std::function<void(TLanguageFixture&)> show;
};

void ToStartScreen(TLanguageFixture& f) {
  f.Restart();
  f.Frames();
}

// The longest lines of the generated sets: a daily result and a best run of
// many digits, on the set last played.
void ToGeneratedSet(TLanguageFixture& f, const char* set) {
  // The progress file holds daily entries up to this date and names the set last played, so the
  // game opens on that set with today's daily level already recorded.
  f.h.backend.SetLocalDate({2026, 12, 20});
  fs::create_directories(f.Folder());
  std::ofstream(f.Folder() + "/progress.txt")
      << "chromavolley-progress 3\ndaily 20261219 59\ndaily 20261220 59\nendless run 9999 599940\n"
      << "last " << set << " 1\n";
  // The generator returns no bricks, so the set's levels stay empty.
  f.Restart("", true);
  f.Frames();
  ASSERT_EQ(f.game->CurrentSet().key, set);
}

void Playing(TLanguageFixture& f) {
  ToStartScreen(f);
  f.Press(rules::kStartKey);
  f.Frames();
}

// Each entry gets a fresh fixture in the test below, so no screen depends on the one before it.
const TScreen kScreens[] = {
    {"start", ToStartScreen},
    {"start by touch",
     [](TLanguageFixture& f) {
       f.h.backend.in_page = true;
       f.h.backend.touch_first = true;
       ToStartScreen(f);
     }},
    {"start in the page",
     [](TLanguageFixture& f) {
       f.h.backend.in_page = true;
       ToStartScreen(f);
     }},
    {"no own levels yet",
     [](TLanguageFixture& f) {
       ToStartScreen(f);
       f.Press(keys::kTab);
       f.Press(keys::kTab);
     }},
    {"a notice",
     [](TLanguageFixture& f) {
       fs::create_directories(f.Folder());
       // A progress file the game cannot read gives the start screen a notice.
       std::ofstream(f.Folder() + "/progress.txt") << "no progress at all";
       ToStartScreen(f);
     }},
    {"a linked level",
     [](TLanguageFixture& f) {
       f.Restart("Level/Level1.dat");
       f.Frames();
     }},
    {"the daily level cleared", [](TLanguageFixture& f) { ToGeneratedSet(f, kDailySetKey); }},
    {"the daily level cleared, by touch",
     [](TLanguageFixture& f) {
       f.h.backend.in_page = true;
       f.h.backend.touch_first = true;
       ToGeneratedSet(f, kDailySetKey);
     }},
    {"an endless run", [](TLanguageFixture& f) { ToGeneratedSet(f, kEndlessSetKey); }},
    {"play", Playing},
    {"paused",
     [](TLanguageFixture& f) {
       Playing(f);
       f.Press(rules::kPauseKey);
     }},
    {"level cleared",
     [](TLanguageFixture& f) {
       Playing(f);
       // With every brick gone, the next frame finds the level cleared.
       for (auto brick : f.game->field.tlBrickList.ObjectEnumerator()) brick->Destroy();
       f.Frames();
     }},
    {"won",
     [](TLanguageFixture& f) {
       f.h.backend.touch_first = true;
       Playing(f);
       // A level number one past the set's size, with the next-level state forced, makes the next
       // frame show the screen this case names.
       f.game->iLevel = f.game->CurrentSet().Size() + 1;
       f.game->iGameState = TGameState::kNextLevel;
       f.Frames();
     }},
    {"lost",
     [](TLanguageFixture& f) {
       f.h.backend.touch_first = true;
       Playing(f);
       f.game->iGameState = TGameState::kLost;
       f.Frames();
     }},
};

TEST(LanguageTest, EveryScreensTextsFitTheCanvasInEachLanguage) {
  for (TLanguage language : {TLanguage::kGerman, TLanguage::kEnglish})
    for (const TScreen& screen : kScreens) {
      TLanguageFixture f({{1, {Enemy(300, 200, 248, 48, 48)}}});
      // The language is set before show builds the game, so every screen is drawn in it from its
      // first frame.
      SetLanguage(language);
      screen.show(f);
      const char* in = LanguageCode(language);
      ASSERT_FALSE(f.Texts().empty()) << screen.name << " (" << in << ") shows no text";
      // An empty string means every text call fit the canvas.
      EXPECT_EQ(TextFitProblems(*f.font, f.h.texts.Calls()), "")
          << screen.name << " (" << in << ")";
      // F1's help over the screen: only its own texts, which cover the rest.
      const std::size_t before = f.h.texts.Calls().size();
      f.Press(rules::kHelpKey);
      const auto& calls = f.h.texts.Calls();
      // F1 must draw new texts over every screen in the list, play and the end screens included.
      ASSERT_GT(calls.size(), before) << screen.name;
      EXPECT_EQ(TextFitProblems(*f.font, {calls.begin() + std::ptrdiff_t(before), calls.end()}), "")
          << "the help over " << screen.name << " (" << in << ")";
    }
}
}  // namespace
