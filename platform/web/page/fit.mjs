// The canvas as large as fits, aspect kept. On the game's page (index.html) its style sizes
// the canvas from the first paint, beside the touch bar and the canvas's texts; on a page
// without that room (the editor's) the canvas is sized here, with the parts below it.
import {canvas} from './canvas.mjs';
import {showHelp} from './layer.mjs';

const room = document.getElementById('room');

function sizeCanvas() {
  const style = getComputedStyle(document.body);
  const px = (name) => parseFloat(style[name]) || 0;
  let roomW = window.innerWidth - px('paddingLeft') - px('paddingRight');
  let roomH = window.innerHeight - px('paddingTop') - px('paddingBottom');
  // The page's parts, also those of its landmark (which takes no box of its own).
  const parts = [...document.body.children].flatMap((el) =>
    el.tagName === 'MAIN' ? [...el.children] : [el],
  );
  const below = parts.filter(
    (el) =>
      el !== canvas &&
      el.tagName !== 'SCRIPT' &&
      getComputedStyle(el).display !== 'none' &&
      getComputedStyle(el).position !== 'fixed',
  );
  const beside = style.flexDirection === 'row';
  for (const el of below) {
    const r = el.getBoundingClientRect();
    if (beside) roomW -= Math.ceil(r.width);
    else roomH -= Math.ceil(r.height);
  }
  const scale = Math.max(0, Math.min(roomW / canvas.width, roomH / canvas.height));
  canvas.style.width = Math.floor(canvas.width * scale) + 'px';
  canvas.style.height = Math.floor(canvas.height * scale) + 'px';
}

export function fit() {
  if (!room) sizeCanvas();
  // The page's own lines sit over the canvas's top, clear of the touch bar.
  const r = canvas.getBoundingClientRect();
  for (const line of document.querySelectorAll('.notice')) {
    line.style.left = `${r.left + r.width / 2}px`;
    line.style.top = `${r.top + 8}px`;
    line.style.maxWidth = `${Math.max(0, r.width - 16)}px`;
  }
  showHelp();
}

export function keepFitted() {
  window.addEventListener('resize', fit);
  window.addEventListener('orientationchange', fit);
  document.addEventListener('fullscreenchange', fit);
  // The first fit in a task of its own, not in the one that runs the page's script.
  setTimeout(fit);
}
