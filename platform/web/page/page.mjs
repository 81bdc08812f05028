// The page's side of the program: what page_calls.js hands on (as Module.cvPage) from the
// program's calls, and the page's own events. Bundled into each program's --pre-js by
// tools/web/bundle_page.mjs.
import {addSound, isMuted, mixer, play, soundCount, soundsReady} from './audio.mjs';
import {copy} from './clipboard.mjs';
import {keepFitted} from './fit.mjs';
import {listenToInput, pastedText} from './input.mjs';
import {canvasTexts, listenToHelp} from './layer.mjs';
import {listenForLinks, takeNewLink} from './link.mjs';
import {noStorage} from './notice.mjs';
import {
  canvasSize,
  frameTime,
  isEnded,
  markEnded,
  put,
  stats,
  takeCanvasMemory,
} from './present.mjs';
import {nextEvent, push} from './queue.mjs';
import {startInTasks} from './start.mjs';
import {mountStorage, writeBack} from './storage.mjs';
import {germanTexts, showLink, showTexts} from './texts.mjs';
import {keyAreas, touchLayout} from './touch.mjs';
import {listenToTouchBar} from './touchbar.mjs';
import {offerUpdates} from './update.mjs';

// program: the name of the program's files ('index', 'editor'). inspect, on the tests' page
// alone, is handed the event queue and the figures. calls: the program's own calls, beside
// those every page has.
export function startPage({program, inspect, calls = {}}) {
  startInTasks(program);
  listenToInput();
  listenForLinks();
  listenToTouchBar();
  listenToHelp();
  offerUpdates();
  takeCanvasMemory();
  keepFitted();
  if (inspect) {
    inspect({push, stats, isEnded, keyAreas, soundCount, soundsReady, muted: isMuted});
  }
  Module.cvPage = Object.assign(calls, {
    nextEvent,
    put,
    canvasSize,
    frameTime,
    markEnded,
    canvasTexts,
    mixer,
    addSound,
    play,
    touchLayout,
    pasted: pastedText,
    copy,
    takeNewLink,
    germanTexts,
    showTexts,
    showLink,
    mountStorage,
    writeBack,
    noStorage,
  });
}
