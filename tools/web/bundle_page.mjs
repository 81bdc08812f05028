// Bundles the page's modules (platform/web/page/) into one script for each program, linked
// before it with --pre-js: index.js for the game, editor.js for the editor, tests.js for the
// tests' page (tests/web/inspect.mjs).
//   node bundle_page.mjs REPO OUT_DIR
// Identical inputs give identical files.
import {mkdirSync, readFileSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {rollup} from 'rollup';

const [repo, outDir] = process.argv.slice(2);
if (!outDir) throw new Error('usage: bundle_page.mjs REPO OUT_DIR');

const entries = {
  'index.js': 'platform/web/page/index.mjs',
  'editor.js': 'platform/web/page/editor.mjs',
  'tests.js': 'tests/web/inspect.mjs',
};
// A C++ enum imported by a module (`import {KEY_DOWN} from '../page_events.h'`) is read from its
// header: each kName becomes NAME with the enumerator's number, so C++ and the page share one list.
function enumModule(header) {
  const found = /enum\s+\w+\s*{([^}]*)}/.exec(header);
  if (!found) throw new Error('bundle_page: no enum in the header');
  return found[1]
    .split(',')
    .map((name) => name.trim())
    .filter((name) => name)
    .map((name, number) => {
      if (!/^k[A-Z]\w*$/.test(name)) throw new Error(`bundle_page: ${name} is not a plain kName`);
      const js = name
        .slice(1)
        .replace(/([a-z0-9])([A-Z])/g, '$1_$2')
        .toUpperCase();
      return `export const ${js} = ${number};\n`;
    })
    .join('');
}

const headers = {
  name: 'c-enum-headers',
  load: (id) => (id.endsWith('.h') ? enumModule(readFileSync(id, 'utf8')) : null),
};

mkdirSync(outDir, {recursive: true});
for (const [name, entry] of Object.entries(entries)) {
  // Module is emcc's, in whose scope a --pre-js runs.
  const bundle = await rollup({
    input: join(repo, entry),
    plugins: [headers],
    onwarn: (w) => {
      throw new Error(`bundle_page: ${w.message}`);
    },
  });
  const {
    output: [script],
  } = await bundle.generate({format: 'iife'});
  await bundle.close();
  writeFileSync(join(outDir, name), script.code);
}
