// Touches, read by the layout the game gives for the screen it shows: a touch that starts on
// a key's box presses that key; any other is tapKey on the start, won and lost screens, and
// in play the first other touch is the left button, held at the finger and moving with it.
// Any other touch is ignored.
import {canvas, canvasPoint} from './canvas.mjs';
import {BUTTON, GAME_KEY, MOVE, push} from './queue.mjs';
import {showTouchBar} from './touchbar.mjs';
import {atScreen} from './update.mjs';

let tapKey = -1;
let keyBoxes = [];
const keyFingers = new Map(); // pointerId: the key it holds down
let aimFinger = null;
// The mouse button a touch holds: the editor's remove button makes it the right one.
let touchButton = 0;
let aimButton = 0;
export function setTouchButton(button) {
  touchButton = button;
}

// boxes: x, y, w, h and the key of each, one after the other.
export function touchLayout(tap, boxes) {
  tapKey = tap;
  keyBoxes = boxes;
  atScreen(tap >= 0);
}

// The game's boxes are its buttons' pictures, smaller than a finger on a phone: each is
// widened to at least kFingerPx CSS pixels about its centre, and moved inwards where that
// would reach past the canvas's edge (no touch reaches the canvas there). In canvas pixels,
// with the key.
const kFingerPx = 48;
export function keyAreas() {
  const cssPerPixel = canvas.getBoundingClientRect().width / canvas.width;
  const least = kFingerPx / cssPerPixel;
  const inside = (start, size, room) => Math.max(0, Math.min(start, room - size));
  const areas = [];
  for (let i = 0; i + 4 < keyBoxes.length; i += 5) {
    const [bx, by, bw, bh, key] = keyBoxes.slice(i, i + 5);
    const w = Math.max(bw, least);
    const h = Math.max(bh, least);
    areas.push({
      x: inside(bx + bw / 2 - w / 2, w, canvas.width),
      y: inside(by + bh / 2 - h / 2, h, canvas.height),
      w,
      h,
      key,
    });
  }
  return areas;
}

function keyAt(x, y) {
  const area = keyAreas().find((a) => x >= a.x && x <= a.x + a.w && y >= a.y && y <= a.y + a.h);
  return area ? area.key : -1;
}

export function touchDown(e) {
  showTouchBar();
  const point = canvasPoint(e);
  // A key's box wins over the screen's tap (the linked level's offer on its start screen).
  const boxed = keyAt(...point);
  const key = boxed >= 0 ? boxed : tapKey;
  if (key >= 0) {
    keyFingers.set(e.pointerId, key);
    push(GAME_KEY, key, 1);
  } else if (aimFinger === null) {
    aimFinger = e.pointerId;
    aimButton = touchButton;
    push(MOVE, ...point);
    push(BUTTON, aimButton, 1);
  }
}

export function touchMove(e) {
  if (e.pointerId === aimFinger) push(MOVE, ...canvasPoint(e));
}

export function touchUp(e) {
  if (e.pointerId === aimFinger) {
    aimFinger = null;
    push(MOVE, ...canvasPoint(e));
    push(BUTTON, aimButton, 0);
  } else if (keyFingers.has(e.pointerId)) {
    push(GAME_KEY, keyFingers.get(e.pointerId), 0);
    keyFingers.delete(e.pointerId);
  }
}
