// The page's own texts (index.html's elements marked data-tr, and their aria-label), in German
// as written; the game gives their translation (TranslatePage in web_page.cpp).
import {fit} from './fit.mjs';

const trElements = [...document.querySelectorAll('[data-tr]')];
const german = trElements.map((el) => [
  el.textContent.replace(/\s+/g, ' ').trim(),
  el.getAttribute('aria-label'),
]);

// One a line, in the page's order.
export function germanTexts() {
  return german.flatMap(([text, label]) => (label === null ? [text] : [text, label])).join('\n');
}

export function showTexts(lines, lang) {
  const texts = lines.split('\n');
  let i = 0;
  trElements.forEach((el, n) => {
    el.textContent = texts[i++];
    if (german[n][1] !== null) el.setAttribute('aria-label', texts[i++]);
  });
  document.documentElement.lang = lang;
}

// The editor's last shared link under its canvas, followable, and its code in a field of its
// own, to be selected and copied by hand.
export function showLink(link, code) {
  const a = document.getElementById('link');
  if (!a) return;
  a.href = a.textContent = link;
  a.target = '_blank';
  a.rel = 'noopener';
  a.hidden = false;
  const field = document.getElementById('share-code');
  if (!field) return;
  field.value = code;
  field.parentElement.hidden = false;
  fit();
}
