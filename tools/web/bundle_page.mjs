// Bundles the page's modules (platform/web/page/) into one script for each program, linked
// before it with --pre-js: index.js for the game, editor.js for the editor, tests.js for the
// tests' page (tests/web/inspect.mjs).
//   node bundle_page.mjs REPO OUT_DIR
// Identical inputs give identical files.
import {mkdirSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {rollup} from 'rollup';

const [repo, outDir] = process.argv.slice(2);
if (!outDir) throw new Error('usage: bundle_page.mjs REPO OUT_DIR');

const entries = {
  'index.js': 'platform/web/page/index.mjs',
  'editor.js': 'platform/web/page/editor.mjs',
  'tests.js': 'tests/web/inspect.mjs',
};
mkdirSync(outDir, {recursive: true});
for (const [name, entry] of Object.entries(entries)) {
  // Module is emcc's, in whose scope a --pre-js runs.
  const bundle = await rollup({
    input: join(repo, entry),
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
