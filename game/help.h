#pragma once
// The help over any screen (F1): the goal, the controls and what the assists
// show. Texts and their box only; when it opens and closes is the game's.
#include <string>
#include <vector>

#include "platform.h"
#include "translate.h"

// Where the game runs decides which controls the help names.
enum class THelpPlace { kDesktop, kPage, kPageByTouch };
THelpPlace HelpPlace(TPlatform& platform);

struct THelpLine {
  std::string keys;  // empty for a line of prose, or one that goes on the line above
  std::string what;
  bool goes_on = false;  // in the column of what the keys do
};

// Every line of the help for place, in order, the title first.
std::vector<THelpLine> HelpLines(THelpPlace place);
// The lines as a page shows them (TBackend::HelpDrawn): "keys\twhat" each, a line that
// goes on joined to the one above.
std::string HelpForPage(const std::vector<THelpLine>& lines);
// The lines on a dark box over whatever the canvas holds, told to the back-end first.
void DrawHelp(TPlatform& platform);
// The start screen's one line that names F1, below the start text; by touch,
// where there is no F1, the touch bar's Hilfe.
inline constexpr const char* kHelpHint = N_("F1: Hilfe – wie man spielt");
inline constexpr const char* kTouchStartHint = N_("Tippen zum Starten – Hilfe erklärt das Spiel");
