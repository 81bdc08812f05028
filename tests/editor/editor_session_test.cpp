// Scripted editing sessions, each ending in Ctrl+S, against the level file
// the session must have written.
#include <gtest/gtest.h>

#include <functional>

#include "editor_fixture.h"
#include "palette.h"
#include "rules.h"

namespace {

// Builds the record the default colour places: the first button's first look-alike, (248, 48, 48),
// as an Enemy brick unless another faction is given.
TLevelRecord Red(std::int32_t x, std::int32_t y, const char* faction = kEnemy) {
  return {x, y, 248, 48, 48, faction};
}

// One parametrised case: the name becomes the test's suffix, the script runs after the first
// frame, and saved is both the expected brick list and, encoded, the exact bytes level 5 must
// hold.
struct TSession {
  const char* name;
  std::function<void(TEditorFixture&)> script;
  std::vector<TLevelRecord> saved;
};

// Bricks are 32 x 18 with the handle at the centre; (304, 200) and (504, 200)
// are far from each other and from the playfield's edges.
const TSession kSessions[] = {
    {"PlaceSnapsToTheGrid", [](TEditorFixture& f) { f.Click(301, 203); }, {Red(304, 200)}},
    {"GridOffPlacesAtThePointer",
     [](TEditorFixture& f) {
       // G switches the grid off, so the brick lands on the pointer itself rather than being
       // snapped to (304, 200).
       f.Key(Letter('G'));
       f.Click(301, 203);
     },
     {Red(301, 203)}},
    {"ColourKeysTabAndFaction",
     [](TEditorFixture& f) {
       // Button 2's key and two Tabs pick its third look-alike, (21, 120, 200), and F turns the
       // faction to Player; after button 3's key, F flips it back to Enemy, so the faction
       // survives the button change.
       f.Key(rules::kButtons[1].Key());
       f.Key(keys::kTab);
       f.Key(keys::kTab);
       f.Key(Letter('F'));
       f.Click(304, 200);
       f.Key(rules::kButtons[2].Key());  // a new button starts at its own colour
       f.Key(Letter('F'));
       f.Click(504, 200);
     },
     {{304, 200, 21, 120, 200, kPlayer}, {504, 200, 49, 49, 249, kEnemy}}},
    {"TabWrapsAround",
     [](TEditorFixture& f) {
       // Tabbing once per look-alike of the first button comes back round to its first colour.
       for (std::size_t i = 0; i < LookAlikes(0).size(); ++i) f.Key(keys::kTab);
       f.Click(304, 200);
     },
     {Red(304, 200)}},
    {"DragMovesAndKeepsTheOrder",
     [](TEditorFixture& f) {
       f.Click(304, 200);
       f.Click(504, 200);
       // The grab is (1, 3) off the handle, so the drop at (405, 303) puts the handle at (404,
       // 300), which the grid snaps to (408, 304); the moved brick keeps its first place in the
       // list.
       f.Drag(305, 203, 405, 303);  // grabbed off-centre: the offset stays, then snaps
     },
     {Red(408, 304), Red(504, 200)}},
    {"DragTakesTheTopmostBrick",
     [](TEditorFixture& f) {
       f.Key(Letter('G'));
       f.Click(304, 200);
       // The second brick spans x 314 to 346, the first 288 to 320, so x 316 lies on both and the
       // later one, drawn on top, is the one dragged.
       f.Click(330, 200);  // its left end lies over the first brick's right end
       f.Drag(316, 200, 316, 300);
     },
     {Red(304, 200), Red(330, 300)}},
    {"ClickOnABrickMovesNothing",
     [](TEditorFixture& f) {
       f.Key(Letter('G'));
       f.Click(301, 203);
       // With the grid back on, clicking the off-grid brick picks it up and drops it unchanged: no
       // snapping happens without a move.
       f.Key(Letter('G'));
       f.Click(301, 203);
     },
     {Red(301, 203)}},
    {"RightClickDeletes",
     [](TEditorFixture& f) {
       f.Click(304, 200);
       f.Click(504, 200);
       f.RightClick(304, 200);
       f.RightClick(700, 400);  // empty space: nothing
     },
     {Red(504, 200)}},
    {"UndoEveryKindOfChange",
     [](TEditorFixture& f) {
       // Undo walks back in reverse order: the first Ctrl+Z restores the deleted brick, the second
       // returns the dragged one to (304, 200).
       f.Click(304, 200);
       f.Click(504, 200);
       f.Drag(304, 200, 300, 400);
       f.RightClick(504, 200);
       f.Chord(Letter('Z'));  // the delete
       f.Chord(Letter('Z'));  // the move
     },
     {Red(304, 200), Red(504, 200)}},
    {"RedoByYAndByShiftZ",
     [](TEditorFixture& f) {
       f.Click(304, 200);
       f.Click(504, 200);
       f.Click(704, 200);
       // Three undos empty the field; Y and then Shift+Z each redo one placement, leaving the
       // first two.
       for (int i = 0; i < 3; ++i) f.Chord(Letter('Z'));
       f.Chord(Letter('Y'));
       f.Chord(Letter('Z'), true);
     },
     {Red(304, 200), Red(504, 200)}},
    {"AChangeAfterUndoDropsTheRedo",
     [](TEditorFixture& f) {
       f.Click(304, 200);
       f.Chord(Letter('Z'));
       // A new placement after an undo clears the redo history, so the Y that follows brings
       // nothing back.
       f.Click(504, 200);
       f.Chord(Letter('Y'));
     },
     {Red(504, 200)}},
    {"UndoReachesBackPastAHundredSteps",
     [](TEditorFixture& f) {
       // 20 bricks a row, 40 apart, rows 30 apart: the 150th lands at (480, 270); all 150 steps
       // undo, past a hundred.
       for (int i = 0; i < 150; ++i) f.Click(120 + (i % 20) * 40, 60 + (i / 20) * 30);
       ASSERT_EQ(f.editor->Bricks().size(), 150u);
       for (int i = 0; i < 150; ++i) f.Chord(Letter('Z'));
       f.Click(304, 200);
     },
     {Red(304, 200)}},
    {"UndoPastItsLimitLosesTheOldestStepsFirst",
     [](TEditorFixture& f) {
       const int steps = int(TBrickEdits::kUndoSteps) + 1;
       // One step more than the undo history holds; the oldest placement, at (120, 64), can no
       // longer be undone, and the extra Ctrl+Z does nothing.
       for (int i = 0; i < steps; ++i) f.Click(120 + (i % 20) * 40, 64 + (i / 20) * 32);
       ASSERT_EQ(f.editor->Bricks().size(), std::size_t(steps));
       for (int i = 0; i < steps; ++i) f.Chord(Letter('Z'));
     },
     {Red(120, 64)}},
    {"AClickOnABrickIsNoStepToUndo",
     [](TEditorFixture& f) {
       f.Click(304, 200);
       f.Click(504, 200);
       // Picking a brick up and putting it down in place records no step, so the undo removes the
       // second brick instead.
       f.Click(504, 200);  // picked up and put down where it was
       f.Chord(Letter('Z'));
     },
     {Red(304, 200)}},
    {"KeysWithoutCtrlDoNotEdit",
     [](TEditorFixture& f) {
       f.Click(304, 200);
       f.Key(Letter('Z'));
       f.Key(Letter('Y'));
     },
     {Red(304, 200)}},
};

// Parametrised over kSessions; each instance uses a fresh fixture editing level 5.
class EditorSession : public testing::TestWithParam<TSession> {};

TEST_P(EditorSession, SavesExactlyTheseRecords) {
  const TSession& s = GetParam();
  TEditorFixture f(5);
  f.Frames();
  s.script(f);
  const std::vector<TLevelRecord>& want = s.saved;
  EXPECT_EQ(f.editor->Bricks(), want);
  // Each script leaves the level changed, so the unsaved mark must be set before the save clears
  // it.
  EXPECT_TRUE(f.editor->Unsaved());
  f.Chord(Letter('S'));
  // The file must match the expected records byte for byte, not just decode to them.
  EXPECT_EQ(FileBytes(f.LevelPath(5)), LevelBytes(want));
  EXPECT_FALSE(f.editor->Unsaved());
  EXPECT_TRUE(f.Shows("Gespeichert: " + f.LevelPath(5).string()));
  EXPECT_TRUE(f.StrayFiles().empty());
}

// The session's name becomes the test's suffix, so every name must be a distinct identifier.
INSTANTIATE_TEST_SUITE_P(Sessions, EditorSession, testing::ValuesIn(kSessions),
                         [](const testing::TestParamInfo<TSession>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
