// The frames the game presents, drawn on the canvas, and the page's speed figures.
import {canvas} from './canvas.mjs';
import {fit} from './fit.mjs';
import {startUpdates} from './update.mjs';

// putImageData of the changed rows: on an emulated phone (CPU 4x slower) it kept 55 game
// frames a second where a WebGL texture updated by texSubImage2D kept 35 to 39.
// Desynchronized: presented without the compositor's copy of the whole canvas, which took
// 60 ms of the first frame's task even with an unthrottled CPU (ignored where unsupported).
const ctx = canvas.getContext('2d', {alpha: false, desynchronized: true});

// Browser frames, game frames among them, the time of the game frames and the part of it
// spent presenting (converting the pixels and putImageData).
export const stats = {callbacks: 0, frames: 0, wasmMs: 0, presentMs: 0, firstFrameAt: 0};
let ended = false;

// The canvas's own memory taken now, not by the first frame, in a task of its own.
export function takeCanvasMemory() {
  setTimeout(() => ctx.fillRect(0, 0, canvas.width, canvas.height));
}

// pixels: the rows' RGBA bytes, w x h at (x, y).
export function put(pixels, x, y, w, h) {
  ctx.putImageData(new ImageData(pixels, w, h), x, y);
  if (!stats.firstFrameAt) {
    stats.firstFrameAt = performance.now();
    performance.mark('cv-first-frame');
    startUpdates();
  }
}

// The canvas takes the size of the frames presented to it.
export function canvasSize(w, h) {
  if (canvas.width === w && canvas.height === h) return;
  canvas.width = w;
  canvas.height = h;
  fit();
}

export function frameTime(ms, ran, presentMs) {
  stats.callbacks++;
  if (!ran) return;
  stats.frames++;
  stats.wasmMs += ms;
  stats.presentMs += presentMs;
}

export function markEnded(flag) {
  ended = !!flag;
}

export const isEnded = () => ended;
