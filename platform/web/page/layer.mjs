// The canvas's texts on the page too, for a canvas shown too small to read them (its 13 px
// glyphs under 12 CSS px): index.html's style shows the layer only then, in strips above and
// below the canvas held upright and in a column beside it turned, the texts over the field in
// a box over it. The help is a dialog over the page on a touch screen or a small canvas; a tap
// on it closes the game's help as a key would.
import {canvas} from './canvas.mjs';
import {BUTTON, push} from './queue.mjs';

const kGlyphPx = 13;
const kReadablePx = 12;

const strips = {
  top: document.getElementById('texts-top'),
  bottom: document.getElementById('texts-bottom'),
  over: document.getElementById('texts-over'),
};
const lastShown = {};
const help = document.getElementById('help');
let helpLines = '';
// A press that began on the shown help: the click that ends the tap on Hilfe lands on the
// help when it shows in time, and must not close it.
let pressedOnHelp = false;

// Where a text of the canvas goes: the prompts and the banner start at the canvas's middle
// column (the game's own placing), the rest by their half.
function stripOf(x, y) {
  if (x === canvas.width / 2) return 'over';
  return y < canvas.height / 2 ? 'top' : 'bottom';
}

function line(tag, text, color) {
  const el = document.createElement(tag);
  el.textContent = text;
  // The game's white is the page's default; only other colours are kept.
  if (color && color !== 'ffffff') el.style.color = `#${color}`;
  return el;
}

// texts: one a line, x, y, colour (rrggbb) and text, tab-separated (TShownTexts::Texts).
// lines: the help's, keys and what each, tab-separated; empty while it is closed.
export function canvasTexts(texts, lines) {
  const placed = {top: [], bottom: [], over: []};
  for (const row of texts.split('\n')) {
    const [x, y, color, ...words] = row.split('\t');
    const text = words.join(' ').trim();
    if (text) placed[stripOf(Number(x), Number(y))].push(line('p', text, color));
  }
  for (const name of Object.keys(strips)) {
    const el = strips[name];
    // A part left as it was, so that a screen reader does not read its lines again each
    // time the countdown changes.
    const shown = placed[name].map((p) => p.outerHTML).join('');
    if (!el || lastShown[name] === shown) continue;
    lastShown[name] = shown;
    el.replaceChildren(...placed[name]);
    el.hidden = placed[name].length === 0 && name === 'over';
  }
  if (lines !== helpLines) {
    helpLines = lines;
    fillHelp(lines);
  }
  showHelp();
}

function fillHelp(lines) {
  if (!help) return;
  const rows = lines.split('\n').filter((row) => row.replace('\t', '').trim());
  const title = rows.length ? rows.shift().split('\t').pop() : '';
  const heading = document.getElementById('help-title');
  heading.textContent = title;
  const entries = rows.map((row) => {
    const [keys, what] = row.split('\t');
    const p = line('p', '');
    if (keys) p.append(line('strong', keys), ' ');
    p.append(what || '');
    return p;
  });
  help.replaceChildren(heading, ...entries);
  help.scrollTop = 0;
}

// The canvas shown so small that its glyphs are under the readable size.
export const canvasIsSmall = () =>
  (canvas.getBoundingClientRect().width * kGlyphPx) / canvas.width < kReadablePx;

// Shown while the game's help is, where the canvas's own is not for reading.
export function showHelp() {
  if (!help) return;
  const hidden = !helpLines || !(document.body.classList.contains('touch') || canvasIsSmall());
  if (hidden !== help.hidden) pressedOnHelp = false;
  help.hidden = hidden;
}

export function listenToHelp() {
  if (!help) return;
  // A click, not a pointerdown: a finger that scrolls the help does not close it. The right
  // button closes the game's help and is nothing in any other of its screens, so a tap that
  // comes late does nothing there.
  help.addEventListener('pointerdown', () => (pressedOnHelp = true));
  help.addEventListener('click', (e) => {
    e.preventDefault();
    if (!pressedOnHelp) return;
    pressedOnHelp = false;
    push(BUTTON, 2, 1);
    push(BUTTON, 2, 0);
  });
  help.addEventListener('contextmenu', (e) => e.preventDefault());
}
