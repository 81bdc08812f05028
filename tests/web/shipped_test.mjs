// The page `make web` builds holds nothing of the tests: neither the hooks that drive the
// game frame by frame nor the reader of the page's queue. The tests' page, built beside it,
// holds both, so the check can tell them apart. Run by run.sh with SHIPPED_PAGE and WEB_BUILD.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {test} from 'node:test';
import {pageFiles} from './page_session.mjs';

const marks = ['cv_test_frame', 'cv_start', 'cvTest'];
function marksIn(dir) {
  const files = pageFiles(dir);
  const bytes = ['index.js', 'index.wasm']
    .map((f) => readFileSync(join(dir, files.get(f)), 'latin1'))
    .join();
  return marks.filter((m) => bytes.includes(m));
}

test('the shipped page has no test hooks, the tests page has them', () => {
  assert.deepEqual(marksIn(process.env.SHIPPED_PAGE), []);
  assert.deepEqual(marksIn(process.env.WEB_BUILD), marks);
});
