// The server of `make web-serve` (serve.mjs) as the README asks of one, for what a browser
// revalidates: the page and its worker carry an ETag of each encoding's bytes, and a request
// that names the current one is answered 304 without the file. Run by run.sh with
// SHIPPED_PAGE set.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {serve} from './serve.mjs';

test('an unchanged sw.js or index.html is answered 304 without its bytes; a stale ETag gets the file', async () => {
  const server = await serve(process.env.SHIPPED_PAGE);
  const base = `http://127.0.0.1:${server.address().port}/`;
  try {
    for (const [file, encoding] of [
      ['sw.js', 'br'],
      ['sw.js', 'identity'],
      ['', 'gzip'],
    ]) {
      const get = (headers = {}) =>
        fetch(base + file, {headers: {'Accept-Encoding': encoding, ...headers}});
      const first = await get();
      assert.equal(first.status, 200);
      const etag = first.headers.get('etag');
      assert.match(etag, /^"[\w-]+"$/);
      assert.equal(first.headers.get('cache-control'), 'no-cache');
      const again = await get({'If-None-Match': etag});
      assert.equal(again.status, 304, `${file} (${encoding})`);
      assert.equal((await again.arrayBuffer()).byteLength, 0);
      assert.equal(again.headers.get('etag'), etag);
      const stale = await get({'If-None-Match': '"an-earlier-build"'});
      assert.equal(stale.status, 200);
      assert.deepEqual(
        Buffer.from(await stale.arrayBuffer()),
        Buffer.from(await first.arrayBuffer()),
      );
    }
  } finally {
    server.close();
  }
});
