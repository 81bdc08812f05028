// The page `make web` builds holds nothing of the tests: neither the hooks that drive the
// game frame by frame (or read the editor) nor the reader of the page's queue. The tests'
// page, built beside it, holds them, so the check can tell them apart. Run by run.sh with
// SHIPPED_PAGE and WEB_BUILD.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {test} from 'node:test';
import {pageFiles} from './page_session.mjs';

// Each program of the page, with the marks its tests' build holds.
const marks = {index: ['cv_test_frame', 'cv_start', 'cvTest'], editor: ['cv_test_editor', 'cvTest']};
function marksIn(dir) {
  const files = pageFiles(dir);
  return Object.fromEntries(Object.entries(marks).map(([program, wanted]) => {
    const bytes = [`${program}.js`, `${program}.wasm`]
      .map((f) => readFileSync(join(dir, files.get(f)), 'latin1')).join();
    return [program, wanted.filter((m) => bytes.includes(m))];
  }));
}

test('the shipped page has no test hooks, the tests page has them', () => {
  assert.deepEqual(marksIn(process.env.SHIPPED_PAGE), {index: [], editor: []});
  assert.deepEqual(marksIn(process.env.WEB_BUILD), marks);
});
