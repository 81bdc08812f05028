// The touch bar: the keys the canvas cannot give (each button sends its KeyboardEvent.code,
// with the keys of data-hold held about it, and data-char as typed) and fullscreen, shown only
// on touch devices.
import {fit} from './fit.mjs';
import {keyDown, keyUp} from './keys.mjs';
import {CHAR, push} from './queue.mjs';

const bar = document.getElementById('touchbar');

export function showTouchBar() {
  if (!bar || document.body.classList.contains('touch')) return;
  document.body.classList.add('touch');
  fit();
}

function toggleFullscreen() {
  if (document.fullscreenElement) return document.exitFullscreen().catch(() => {});
  document.documentElement
    .requestFullscreen({navigationUI: 'hide'})
    .then(() => screen.orientation && screen.orientation.lock('landscape'))
    .catch(() => {}); // the lock is refused outside fullscreen and on most tablets
}

// A button marked data-confirm (Ende) asks first: its first tap shows the question of the
// element it names, for kConfirmMs; only a tap meanwhile sends its key.
const kConfirmMs = 3000;
function confirmed(button) {
  const question = document.getElementById(button.dataset.confirm);
  if (!question || button.dataset.asked) {
    clearTimeout(Number(button.dataset.asked));
    delete button.dataset.asked;
    if (button.dataset.label) button.textContent = button.dataset.label;
    return true;
  }
  button.dataset.label = button.textContent;
  button.textContent = question.textContent;
  button.dataset.asked = String(setTimeout(() => confirmed(button), kConfirmMs));
  return false;
}

export function listenToTouchBar() {
  if (!bar) return;
  for (const button of bar.querySelectorAll('button[data-code]')) {
    const hold = (button.dataset.hold || '').split(' ').filter(Boolean);
    const typed = button.dataset.char;
    let held = false;
    let code = '';
    button.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      if (button.dataset.confirm && !confirmed(button)) return;
      code = button.dataset.code; // the editor's yes changes with the language
      for (const modifier of hold) keyDown(modifier, false);
      held = keyDown(code, false);
      if (held && typed) push(CHAR, typed.codePointAt(0), 0);
    });
    const release = () => {
      if (held) keyUp(code);
      if (held) hold.forEach((modifier) => keyUp(modifier));
      held = false;
    };
    button.addEventListener('pointerup', release);
    button.addEventListener('pointercancel', release);
    button.addEventListener('pointerleave', release);
  }
  const full = document.getElementById('fullscreen');
  if (full && document.fullscreenEnabled) {
    full.addEventListener('click', toggleFullscreen);
  } else if (full) {
    full.remove();
  }
}
