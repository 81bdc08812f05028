/*
 * Exercises the level-number prompt by driving a headless backend from a script. Script hooks
 * every presented frame. The hook records the texts drawn in that frame and then runs the script
 * step with the same index, so each step's input is seen by the next frame. If frames outlast the
 * script, the hook records a failure and presses Enter so the prompt cannot hang. The tests check
 * the text of each frame, the file name that results, that input pending before the prompt is
 * flushed, and that input given on the last screen stays pending afterwards.
 */
#include "level_prompt.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "input.h"
#include "level_file.h"
#include "level_fixture.h"

namespace {
using ::testing::ElementsAre;

// One text draw in a frame; the defaulted equality lets ElementsAre compare text and position
// together.
struct TShown {
  std::string text;
  float x, y;
  bool operator==(const TShown&) const = default;
};

void PrintTo(const TShown& s, std::ostream* os) {
  *os << "\"" << s.text << "\" at (" << s.x << ", " << s.y << ")";
}

// Plays a script of input, one step after each shown frame, and records what
// every frame showed.
class PromptTest : public LevelFixture {
 protected:
  // Must be called before the prompt runs, since the hook only sees frames presented after it is
  // installed.
  void Script(std::vector<std::function<void()>> steps) {
    steps_ = std::move(steps);
    backend.OnPresent([this](const TCanvas&) {
      std::vector<TShown> texts;
      for (const auto& call : headless.texts.Calls()) texts.push_back({call.text, call.x, call.y});
      frames_.push_back(texts);
      // The first frame makes frames_ hold one entry, so n is 0 and steps_[0] runs.
      const std::size_t n = frames_.size() - 1;
      if (n < steps_.size()) return steps_[n]();
      ADD_FAILURE() << "the prompt is still waiting after the script";
      backend.PressKey(keys::kEnter);
    });
  }
  std::function<void()> Type(const std::string& chars) {
    return [this, chars] {
      // The cast keeps bytes above 127 from becoming negative character codes.
      for (char c : chars) backend.TypeChar(static_cast<unsigned char>(c));
    };
  }
  std::function<void()> Enter() {
    return [this] { backend.PressKey(keys::kEnter); };
  }
  std::function<void()> Nothing() {
    return [] {};
  }

  std::vector<std::function<void()>> steps_;
  std::vector<std::vector<TShown>> frames_;
};

TEST_F(PromptTest, TypedDigitsNameTheLevelThatLoadsAfterTheSecondEnter) {
  WriteFile("Level/Level07.dat", TBytes().Record("New", 1, 2, 47, 247, 47, "Enemy").str());
  // A level named without the leading zero holds a different brick, so loading it instead would
  // show up in Bricks().
  WriteFile("Level/Level7.dat", TBytes().Record("New", 9, 9, 9, 9, 9, "Wrong").str());
  // Pending before the call, so flushed: they must not reach the prompt.
  backend.TypeChar('5');
  backend.PressKey(keys::kEnter);
  // Trace: frame 0 shows nothing, "0" gives "0", "7" gives "07", "x" is ignored so "07" stays,
  // Enter switches to the file name, two idle frames keep it, and the second Enter loads the file.
  Script({Type("0"), Type("7"), Type("x"), Enter(), Nothing(), Nothing(), Enter()});

  LoadLevel(field, 0);

  const TShown typed0{"", 100, 100}, typed1{"0", 100, 100}, typed2{"07", 100, 100};
  const TShown name{"Level/Level07.dat", 300, 300};
  EXPECT_THAT(frames_, ElementsAre(ElementsAre(typed0), ElementsAre(typed1), ElementsAre(typed2),
                                   ElementsAre(typed2), ElementsAre(name), ElementsAre(name),
                                   ElementsAre(name)));
  EXPECT_EQ(Bricks(), (std::vector<TLevelRecord>{{1, 2, 47, 247, 47, "Enemy"}}));
  // Each frame was held to the default pacing.
  EXPECT_EQ(platform.Millisecs(), 7 * (1000 / 60));
}

TEST_F(PromptTest, TakesOneCharacterPerFrame) {
  // Both digits are typed in one step, yet the second frame still shows only "1": one character is
  // taken per frame.
  Script({Type("12"), Nothing(), Enter(), Enter()});
  EXPECT_EQ(PromptLevelFileName(platform), "Level/Level12.dat");
  ASSERT_EQ(frames_.size(), 4u);
  EXPECT_EQ(frames_[1][0].text, "1");
  EXPECT_EQ(frames_[2][0].text, "12");
}

TEST_F(PromptTest, EnterAtOnceNamesLevelDotDatAndLeavesOnlyLaterInputPending) {
  // Digits typed with the first Enter come too late and are discarded with it;
  // what happens on the second screen stays for the main loop.
  Script({[this] {
            Type("12")();
            Enter()();
          },
          [this] {
            backend.PressKey(keys::kEscape);
            backend.RequestClose();
          },
          Enter()});
  // With no digits typed, the name has nothing between "Level" and ".dat".
  EXPECT_EQ(PromptLevelFileName(platform), "Level/Level.dat");
  ASSERT_EQ(frames_.size(), 3u);
  EXPECT_THAT(frames_[1], ElementsAre(TShown{"Level/Level.dat", 300, 300}));
  // No character is left, so the digits typed with the first Enter were discarded; the Escape and
  // close request from the second screen remain.
  EXPECT_EQ(platform.TakeInput().GetChar(), 0);
  EXPECT_EQ(platform.TakeInput().KeyHit(keys::kEscape), 1);
  EXPECT_TRUE(platform.TakeInput().CloseRequest());
}
}  // namespace
