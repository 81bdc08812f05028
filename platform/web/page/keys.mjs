// A key from the keyboard or the touch bar, into the queue unless the page keeps it.
import {resumeAudio, toggleMute} from './audio.mjs';
import {hideStorageNotice} from './notice.mjs';
import {KEY_DOWN, KEY_UP, push} from './queue.mjs';
import {acceptByKey} from './update.mjs';

// KeyboardEvent.key as one code point, so that letters go by the layout (0: the touch
// bar's keys, which go by their code).
const layoutChar = (key) => (key && [...key].length === 1 ? key.codePointAt(0) : 0);

// False when the page kept the key for itself.
export function keyDown(code, repeat, key) {
  resumeAudio();
  hideStorageNotice();
  if ((code === 'Enter' || code === 'NumpadEnter') && acceptByKey()) return false;
  if (code === 'KeyM') {
    if (!repeat) toggleMute();
    return false;
  }
  push(KEY_DOWN, repeat ? 1 : 0, layoutChar(key), code);
  return true;
}

export function keyUp(code, key) {
  if (code !== 'KeyM') push(KEY_UP, 0, layoutChar(key), code);
}
