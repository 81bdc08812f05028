// Finishes a page after emcc has linked it: every file but the pages and their worker named by
// a hash of its bytes, index.html and editor.html written from their templates with those
// names, the service worker (platform/web/sw.js bundled with Workbox's modules) with the list
// of exactly this set put in, and brotli and gzip copies.
//   node finish_page.mjs LINK_DIR EDITOR_DIR PAGE_DIR WEB_SOURCES FAVICON
// LINK_DIR holds emcc's index.js, index.wasm and index.data, EDITOR_DIR the editor's
// editor.js, editor.wasm and editor.data (the same data, so the editor loads index.data);
// WEB_SOURCES is platform/web. PAGE_DIR is the site, a folder of its own: it ends up holding
// exactly the files to deploy.
// Identical inputs give identical files.
import {createHash} from 'node:crypto';
import {mkdirSync, readdirSync, readFileSync, rmdirSync, rmSync, writeFileSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {brotliCompressSync, constants, gzipSync} from 'node:zlib';
import {nodeResolve} from '@rollup/plugin-node-resolve';
import replace from '@rollup/plugin-replace';
import terser from '@rollup/plugin-terser';
import {rollup} from 'rollup';
import {getManifest} from 'workbox-build';
import {kHashed} from './hashed.mjs';

const [linkDir, editorDir, pageDir, webDir, favicon] = process.argv.slice(2);
if (!favicon)
  throw new Error('usage: finish_page.mjs LINK_DIR EDITOR_DIR PAGE_DIR WEB_SOURCES FAVICON');

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');
const hashedName = (name, bytes) => name.replace(/(\.[a-z]+)$/, `.${sha256(bytes).slice(0, 16)}$1`);

const files = new Map(); // a name as the sources use it: [hashed name, bytes]
function add(name, bytes) {
  files.set(name, [hashedName(name, bytes), bytes]);
  return files.get(name)[0];
}
const named = (name) => files.get(name)[0];

// emcc's file packager names each package with a random id; one made from the data's bytes
// keeps a build reproducible.
function reproducibleScript(js, data) {
  const h = sha256(data);
  const id = `${h.slice(0, 8)}-${h.slice(8, 12)}-${h.slice(12, 16)}-${h.slice(16, 20)}-${h.slice(20, 32)}`;
  const out = js.replace(/"package_uuid":"[0-9a-f-]{36}"/g, `"package_uuid":"${id}"`);
  if (out === js) throw new Error('finish_page: no package id found in index.js');
  return out;
}

const data = readFileSync(join(linkDir, 'index.data'));
add('index.data', data);
add('index.wasm', readFileSync(join(linkDir, 'index.wasm')));
add(
  'index.js',
  Buffer.from(reproducibleScript(readFileSync(join(linkDir, 'index.js'), 'utf8'), data)),
);
if (!readFileSync(join(editorDir, 'editor.data')).equals(data)) {
  throw new Error('finish_page: editor.data differs from index.data, which the editor loads');
}
add('editor.wasm', readFileSync(join(editorDir, 'editor.wasm')));
add(
  'editor.js',
  Buffer.from(reproducibleScript(readFileSync(join(editorDir, 'editor.js'), 'utf8'), data)),
);
add('favicon.png', readFileSync(favicon));
const manifest = JSON.parse(readFileSync(join(webDir, 'manifest.webmanifest'), 'utf8'));
for (const icon of manifest.icons) icon.src = add(icon.src, readFileSync(join(webDir, icon.src)));
add('manifest.webmanifest', Buffer.from(JSON.stringify(manifest, null, 2) + '\n'));

// A template names a file as @name@, with the name the sources use.
const pages = ['index.html', 'editor.html'];
const html = (page) =>
  readFileSync(join(webDir, page), 'utf8').replace(/@([\w./-]+)@/g, (all, name) => {
    if (!files.has(name))
      throw new Error(`finish_page: ${page} names ${name}, which the page lacks`);
    return named(name);
  });

// Whatever else the folder holds (an earlier build's files) goes, so it is exactly one build
// to copy to a server.
function removeStale(dir, keep) {
  for (const entry of readdirSync(dir, {withFileTypes: true})) {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) {
      removeStale(path, keep);
      if (readdirSync(path).length === 0) rmdirSync(path);
    } else if (!keep.has(path)) {
      rmSync(path);
    }
  }
}

const written = new Set();
function write(name, bytes) {
  const path = join(pageDir, name);
  mkdirSync(dirname(path), {recursive: true});
  writeFileSync(path, bytes);
  written.add(path);
}
for (const [hashed, bytes] of files.values()) write(hashed, bytes);
for (const page of pages) write(page, html(page));

// The editor's own files are cached when it is first opened (sw.js).
const editorOnly = new Set(['editor.html', named('editor.js'), named('editor.wasm')]);
const precached = [...pages, ...[...files.values()].map(([hashed]) => hashed)].filter(
  (name) => !editorOnly.has(name),
);
const sri = (name) =>
  'sha384-' +
  createHash('sha384')
    .update(readFileSync(join(pageDir, name)))
    .digest('base64');
const {manifestEntries, warnings} = await getManifest({
  globDirectory: pageDir,
  globPatterns: precached,
  // Hashed names are never fetched again: the install takes them from the HTTP cache.
  dontCacheBustURLsMatching: kHashed,
  // The browser checks every file's bytes against the build's before the install succeeds.
  manifestTransforms: [
    (entries) => ({manifest: entries.map((e) => ({...e, integrity: sri(e.url)})), warnings: []}),
  ],
});
if (warnings.length) throw new Error('finish_page: ' + warnings.join('; '));
const bundle = await rollup({
  input: join(webDir, 'sw.js'),
  plugins: [
    replace({
      preventAssignment: true,
      values: {
        'process.env.NODE_ENV': JSON.stringify('production'),
        'self.__WB_MANIFEST': JSON.stringify(manifestEntries),
        'self.__CV_BUILD': JSON.stringify(sha256(JSON.stringify(manifestEntries)).slice(0, 16)),
        'self.__CV_EDITOR_FILES': JSON.stringify([...editorOnly]),
      },
    }),
    nodeResolve({modulePaths: [join(dirname(fileURLToPath(import.meta.url)), 'node_modules')]}),
    terser({format: {comments: false}}),
  ],
});
const {
  output: [worker],
} = await bundle.generate({format: 'iife'});
await bundle.close();
write('sw.js', worker.code);

// Precompressed for servers that send them (serve.mjs, and any configured to); PNGs are
// compressed already.
for (const path of [...written]) {
  if (path.endsWith('.png')) continue;
  const bytes = readFileSync(path);
  write(
    path.slice(pageDir.length + 1) + '.br',
    brotliCompressSync(bytes, {
      params: {
        [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
        [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
      },
    }),
  );
  write(path.slice(pageDir.length + 1) + '.gz', gzipSync(bytes, {level: 9}));
}
removeStale(pageDir, written);
