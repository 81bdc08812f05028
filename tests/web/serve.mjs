// Serves a folder on 127.0.0.1 for the browser build: `node serve.mjs DIR [PORT]`.
// As the README asks of any server: `.wasm` as application/wasm, the build's brotli or gzip
// copy where the browser takes it, hashed names kept for a year, the page and its worker
// asked for again each time, with an ETag, so that a check whose copy is current (the
// worker's update check) is answered 304 without the file. The browser tests import serve() to start one on a free port;
// onSent(path, bytes) hears of every answer, and hold(path) may return a promise that
// delays one.
import {createHash} from 'node:crypto';
import {createServer} from 'node:http';
import {readFile} from 'node:fs/promises';
import {extname, join, normalize, resolve} from 'node:path';
import {pathToFileURL} from 'node:url';
import {kHashed} from '../../tools/web/hashed.mjs';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};
const kYear = 'public, max-age=31536000, immutable';

// The build's precompressed copy the request accepts, best first, else the file itself.
async function body(file, accepted) {
  for (const [encoding, suffix] of [
    ['br', '.br'],
    ['gzip', '.gz'],
  ]) {
    if (!accepted.includes(encoding)) continue;
    try {
      return {bytes: await readFile(file + suffix), encoding};
    } catch {
      // this encoding has no copy
    }
  }
  return {bytes: await readFile(file), encoding: null};
}

export function serve(dir, port = 0, {onSent, hold} = {}) {
  const root = resolve(dir);
  const server = createServer(async (req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    const file = normalize(join(root, path === '/' ? 'index.html' : path));
    if (!file.startsWith(root)) {
      res.writeHead(403).end();
      return;
    }
    try {
      const accepted = String(req.headers['accept-encoding'] || '')
        .split(/\s*,\s*/)
        .map((e) => e.split(';')[0]);
      const {bytes, encoding} = await body(file, accepted);
      await hold?.(path);
      // Of the bytes sent: each encoding's copy has its own.
      const etag = `"${createHash('sha256').update(bytes).digest('base64url').slice(0, 27)}"`;
      const headers = {
        'Content-Type': kTypes[extname(file)] || 'application/octet-stream',
        'Cache-Control': kHashed.test(file) ? kYear : 'no-cache',
        Vary: 'Accept-Encoding',
        ETag: etag,
        ...(encoding ? {'Content-Encoding': encoding} : {}),
      };
      const known = String(req.headers['if-none-match'] || '').split(/\s*,\s*/);
      if (known.includes(etag) || known.includes('*')) {
        res.writeHead(304, headers).end();
        onSent?.(path, 0);
        return;
      }
      res.writeHead(200, headers);
      res.end(bytes);
      onSent?.(path, bytes.length);
    } catch {
      res.writeHead(404).end();
    }
  });
  return new Promise((ok) => server.listen(port, '127.0.0.1', () => ok(server)));
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const server = await serve(process.argv[2] || '.', Number(process.argv[3] || 8000));
  console.log(`Chroma Volley on http://127.0.0.1:${server.address().port}/ (Ctrl+C ends)`);
}
