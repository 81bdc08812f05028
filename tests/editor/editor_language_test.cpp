// The editor in English: its answers' keys, and every text of its screens
// fitting the canvas in each language.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "editor_fixture.h"
#include "english.h"
#include "text_fit.h"

namespace {
// A brick the level checks warn about (no button destroys its colour), and a sound one.
const std::string kLevel =
    LevelBytes({{300, 200, 10, 10, 10, "Enemy"}, {500, 200, 248, 48, 48, "Enemy"}});

struct TScreen {
  const char* name;
  std::function<void(TEditorFixture&)> show;
  // A box over the level starts with this text; what it covers is not checked.
  const char* box = nullptr;
};

const TScreen kScreens[] = {
    {"editing, the pointer on a warned brick, a message",
     [](TEditorFixture& f) {
       f.Chord(Letter('S'));
       f.h.backend.MoveMouse(300, 200);
       f.Frames();
     }},
    {"controls (F1)", [](TEditorFixture& f) { f.Key(keys::kF1); },
     "Editor-Tasten (jede Taste schließt diese Hilfe)"},
    {"share without a link", [](TEditorFixture& f) { f.Key(Letter('T')); },
     "Code in der Zwischenablage. Level-Code ("},
    {"share with a link",
     [](TEditorFixture& f) {
       f.editor->SetLinkBase("https://games.example.org/chromavolley/index.html");
       f.Key(Letter('T'));
     },
     "Link und Code in der Zwischenablage. Level-Code ("},
    {"a question",
     [](TEditorFixture& f) {
       f.Click(700, 300);
       f.Key(keys::kEscape);
     },
     "Ungespeicherte Änderungen verwerfen? J/N"},
    {"a level number", [](TEditorFixture& f) { f.Chord(Letter('S'), true); },
     "Speichern unter Levelnummer:"},
};

TEST(EditorLanguage, EveryScreensTextsFitTheCanvasInEachLanguage) {
  for (TLanguage language : {TLanguage::kGerman, TLanguage::kEnglish})
    for (const TScreen& screen : kScreens) {
      TEnglishCatalogue catalogue(language);
      TEditorFixture f(1, {{1, kLevel}});
      f.Frames();
      screen.show(f);
      const char* in = LanguageCode(language);
      auto calls = f.h.texts.Calls();
      if (screen.box) {
        const auto box = std::find_if(calls.begin(), calls.end(), [&](const auto& call) {
          return call.text.rfind(Tr(screen.box), 0) == 0;
        });
        ASSERT_NE(box, calls.end()) << screen.name << " (" << in << "): no box";
        calls.erase(calls.begin(), box);
      }
      ASSERT_FALSE(calls.empty()) << screen.name << " (" << in << ")";
      EXPECT_EQ(TextFitProblems(*f.font, calls), "") << screen.name << " (" << in << ")";
    }
}

TEST(EditorLanguage, InEnglishYAnswersYesWhereGermanTakesJ) {
  TEnglishCatalogue catalogue;
  TEditorFixture f(1, {{2, LevelBytes({{304, 200, 248, 48, 48, kEnemy}})}});
  f.Frames();
  EXPECT_TRUE(f.ShowsStart("Level 1 (new)  Bricks: 0  Colour 1, look-alike 1/"));
  f.Click(304, 200);
  // English puts the file's name after the verb.
  f.Chord(Letter('S'), true);
  f.Type("2");
  f.Key(keys::kEnter);
  EXPECT_TRUE(f.Shows("Overwrite Level2.dat? Y/N")) << testing::PrintToString(f.h.texts.Texts());
  f.Key(Letter('N'));
  f.Key(keys::kEscape);
  EXPECT_TRUE(f.Shows("Discard the unsaved changes? Y/N"));
  f.Key(Letter('J'));
  EXPECT_FALSE(f.editor->Finished()) << "J is no answer in English";
  f.Key(Letter('Y'));
  EXPECT_TRUE(f.editor->Finished());
}
}  // namespace
