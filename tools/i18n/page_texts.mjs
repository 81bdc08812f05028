// The pages' own texts for the catalogue template: the text and the aria-label of every
// element of index.html and editor.html marked data-tr, as .pot entries on stdout. Each
// page translates the same elements by the same texts (showTexts in platform/web/page/texts.mjs).
//   node page_texts.mjs platform/web/index.html platform/web/editor.html
import {readFileSync} from 'node:fs';

// As the browser reads them: entities decoded, runs of white space one blank.
const text = (s) =>
  s
    .replace(/&#(\d+);/g, (_, n) => String.fromCodePoint(Number(n)))
    .replace(/&amp;/g, '&')
    .replace(/&lt;/g, '<')
    .replace(/&gt;/g, '>')
    .replace(/&quot;/g, '"')
    .replace(/\s+/g, ' ')
    .trim();
const quoted = (s) => '"' + s.replace(/\\/g, '\\\\').replace(/"/g, '\\"') + '"';

const found = new Map();
const add = (msgid, file, line) => {
  if (!msgid) return;
  if (!found.has(msgid)) found.set(msgid, []);
  found.get(msgid).push(`${file}:${line}`);
};
// Each marked element holds plain text only, so its content ends at its closing tag.
for (const file of process.argv.slice(2)) {
  const html = readFileSync(file, 'utf8');
  for (const m of html.matchAll(/<(\w+)(\s[^>]*)>/g)) {
    if (!/\sdata-tr(\s|=|$)/.test(m[2])) continue;
    const start = m.index + m[0].length;
    const line = html.slice(0, m.index).split('\n').length;
    add(text(html.slice(start, html.indexOf(`</${m[1]}>`, start))), file, line);
    const label = /\saria-label="([^"]*)"/.exec(m[2]);
    if (label) add(text(label[1]), file, line);
  }
}
let out = 'msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n';
for (const [msgid, places] of found)
  out += `\n#: ${places.join(' ')}\nmsgid ${quoted(msgid)}\nmsgstr ""\n`;
process.stdout.write(out);
