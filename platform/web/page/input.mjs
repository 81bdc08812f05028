// The page's pointer, keyboard, clipboard and focus events, into the queue.
import {resumeAudio} from './audio.mjs';
import {canvas, canvasPoint} from './canvas.mjs';
import {keyDown, keyUp} from './keys.mjs';
import {hideStorageNotice} from './notice.mjs';
import {BUTTON, CHAR, FOCUS, HIDDEN, MOVE, push} from './queue.mjs';
import {touchDown, touchMove, touchUp} from './touch.mjs';

// Keys the page would otherwise act on (scrolling, leaving the canvas).
const kept = /^(Digit\d|Numpad\d|NumpadEnter|Enter|Escape|Space|Tab|Backspace|Arrow\w+)$/;

// A page may read the clipboard only in a paste event: the last text pasted (Ctrl+V) stands
// for the clipboard, as TWebBackend::ClipboardText gives it to the game.
let pasted = '';
export const pastedText = () => pasted;

const gameHasKeys = (target) =>
  target === canvas ||
  target === window ||
  target === document.body ||
  target === document.documentElement;

export function listenToInput() {
  // The game has the keys from the start, Tab too.
  canvas.focus({preventScroll: true});
  canvas.addEventListener('pointerdown', (e) => {
    canvas.focus();
    resumeAudio();
    hideStorageNotice();
    e.preventDefault();
    if (e.pointerType === 'touch') return touchDown(e);
    if (e.button !== 0 && e.button !== 2) return;
    canvas.setPointerCapture(e.pointerId);
    push(MOVE, ...canvasPoint(e));
    push(BUTTON, e.button, 1);
  });
  canvas.addEventListener('pointermove', (e) => {
    if (e.pointerType === 'touch') return touchMove(e);
    push(MOVE, ...canvasPoint(e));
  });
  canvas.addEventListener('pointerup', (e) => {
    if (e.pointerType === 'touch') return touchUp(e);
    if (e.button !== 0 && e.button !== 2) return;
    push(MOVE, ...canvasPoint(e));
    push(BUTTON, e.button, 0);
  });
  canvas.addEventListener('pointercancel', (e) => e.pointerType === 'touch' && touchUp(e));
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());

  window.addEventListener('keydown', (e) => {
    // A focused link or field is the browser's. Tab is the game's only while the canvas has
    // the focus, and Shift+Tab leaves it: the page is never a trap for the keyboard.
    if (!gameHasKeys(e.target)) return;
    if (e.code === 'Tab' && (e.shiftKey || e.target !== canvas)) return;
    if (!keyDown(e.code, e.repeat, e.key)) return;
    const chars = [...e.key];
    if (chars.length === 1 && !e.ctrlKey && !e.metaKey && !e.altKey) {
      const c = chars[0].codePointAt(0);
      if (c < 256) push(CHAR, c, 0);
    }
    if (kept.test(e.code)) e.preventDefault();
  });
  window.addEventListener('keyup', (e) => keyUp(e.code, e.key));
  document.addEventListener('paste', (e) => {
    const text = e.clipboardData ? e.clipboardData.getData('text') : '';
    if (text) pasted = text;
  });
  // Releases made in another window never reach the page.
  window.addEventListener('blur', () => push(FOCUS, 0, 0));
  window.addEventListener('focus', () => push(FOCUS, 0, 0));
  document.addEventListener('visibilitychange', () => {
    if (!document.hidden) return;
    push(FOCUS, 0, 0);
    // The clock reading as TWebBackend::Millisecs() takes it, wrapped to 32 bits.
    push(HIDDEN, Math.floor(performance.now()), 0);
  });
  // No long-press menu; the canvas's touch-action keeps pinches and scrolls off the game,
  // while the rest of the page may be zoomed.
  document.addEventListener('contextmenu', (e) => e.cancelable && e.preventDefault());
}
