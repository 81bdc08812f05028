// The page's events, queued for TWebBackend::PumpEvents: each a kind (TPageEvent in
// web_backend.cpp), two numbers and, for keys, a KeyboardEvent.code.
export const MOVE = 1;
export const BUTTON = 2;
export const KEYDOWN = 3;
export const KEYUP = 4;
export const CHAR = 5;
export const FOCUS = 6;
export const GAME_KEY = 7;
export const HIDDEN = 8;

const queue = [];

export function push(kind, a, b, code) {
  queue.push([kind, a | 0, b | 0, code || '']);
}

// The oldest event, or undefined.
export function nextEvent() {
  return queue.shift();
}
