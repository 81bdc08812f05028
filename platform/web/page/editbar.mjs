// The editor's touch buttons: which show follows the editor's mode (editorMode, told by the
// program, with a number entry's line), the remove button makes a touch the right button, and
// the page's own status line.
import {fit} from './fit.mjs';
import {setTouchButton} from './touch.mjs';

const remove = document.getElementById('remove');
const yes = document.getElementById('yes');
let mode = 'edit';

// A touch removes only while editing: the play-test's touches are the game's.
function touchRemoves() {
  setTouchButton(mode === 'edit' && remove.getAttribute('aria-pressed') === 'true' ? 2 : 0);
}

export function editorMode(name, yesCode, entry) {
  mode = name;
  document.body.dataset.mode = name;
  yes.dataset.code = yesCode;
  document.getElementById('entry').textContent = entry;
  touchRemoves();
  fit();
}

export function showStatus(text) {
  document.getElementById('status').textContent = text;
}

export function listenToEditBar() {
  // At the press, as the bar's keys are: a tap's click may never come after a finger's drag.
  remove.addEventListener('pointerdown', (e) => {
    e.preventDefault();
    remove.setAttribute('aria-pressed', String(remove.getAttribute('aria-pressed') !== 'true'));
    touchRemoves();
  });
}
