// Linked only into the tests' build of the editor's page (CV_WEB_TEST_HOOKS): what
// a browser test reads of the editor between its real key presses and clicks.
#include <emscripten.h>

#include "web_editor.h"

extern "C" {
// By number: the mode (TEditor::TMode), the bricks, the play-test game's state; -1 while
// there is no editor (before its start, after a quit) or no play-test.
EMSCRIPTEN_KEEPALIVE int cv_test_editor(int what) {
  const TWebEditor& app = WebEditor();
  if (!app.editor) return -1;
  TEditor& editor = *app.editor;
  switch (what) {
    case 0:
      return int(editor.Mode());
    case 1:
      return int(editor.Bricks().size());
    default:
      return editor.PlayTest() ? int(editor.PlayTest()->iGameState) : -1;
  }
}
}
