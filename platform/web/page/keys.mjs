// A key from the keyboard or the touch bar, into the queue unless the page keeps it.
import {resumeAudio, toggleMute} from './audio.mjs';
import {hideStorageNotice} from './notice.mjs';
import {KEYDOWN, KEYUP, push} from './queue.mjs';
import {acceptByKey} from './update.mjs';

// False when the page kept the key for itself.
export function keyDown(code, repeat) {
  resumeAudio();
  hideStorageNotice();
  if ((code === 'Enter' || code === 'NumpadEnter') && acceptByKey()) return false;
  if (code === 'KeyM') {
    if (!repeat) toggleMute();
    return false;
  }
  push(KEYDOWN, repeat ? 1 : 0, 0, code);
  return true;
}

export function keyUp(code) {
  if (code !== 'KeyM') push(KEYUP, 0, 0, code);
}
