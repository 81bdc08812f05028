// The page's events, queued for TWebBackend::PumpEvents: each a kind, two numbers and, for
// keys, a KeyboardEvent.code. The kinds are TPageEvent's, read from its header by the bundler.
export {BUTTON, CHAR, FOCUS, GAME_KEY, HIDDEN, KEY_DOWN, KEY_UP, MOVE} from '../page_events.h';

const queue = [];

export function push(kind, a, b, code) {
  queue.push([kind, a | 0, b | 0, code || '']);
}

// The oldest event, or undefined.
export function nextEvent() {
  return queue.shift();
}
