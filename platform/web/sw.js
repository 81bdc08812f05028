// The page's service worker, bundled with Workbox's modules at build time
// (tools/web/finish_page.mjs), which also puts in the list of the game's files of this build:
// it precaches exactly that set, each checked against the build's bytes, and serves it
// cache-first. A new build's worker installs beside the running one and waits with its whole
// set until the page lets it take over (page/update.mjs).
import {clientsClaim, setCacheNameDetails} from 'workbox-core';
import {addPlugins, cleanupOutdatedCaches, precacheAndRoute} from 'workbox-precaching';
import {registerRoute} from 'workbox-routing';
import {CacheFirst, NetworkFirst} from 'workbox-strategies';
import {kHashed} from '../../tools/web/hashed.mjs';

// The editor's page is cached when it is first opened, not on a first visit to the game: that
// would download its program (about 190 KB) for every player. Its cache belongs to one build.
// (A page opened before a worker controlled it sends its files with Workbox's CACHE_URLS.)
const kEditorCachePrefix = 'chromavolley-editor-';
const editorCache = kEditorCachePrefix + self.__CV_BUILD;
// Put in whole by the build (which replaces no name followed by a dot).
const kEditorFiles = self.__CV_EDITOR_FILES;

// A page has no hashed name, so Workbox would ask the server for it again, bypassing the
// HTTP cache. The copy the browser loaded a moment ago is there, under the address the player
// opened ("./" or "index.html"): if its bytes are exactly this build's, the install takes it.
// Any other bytes fail the integrity check and the page is fetched as usual.
const pageFromHttpCache = {
  async requestWillFetch({request}) {
    if (request.cache !== 'reload' || !request.integrity) return request;
    const scope = self.registration.scope;
    const addresses = [request.url];
    if (request.url === new URL('index.html', scope).href) addresses.push(scope);
    for (const url of addresses) {
      const cached = new Request(url, {
        cache: 'only-if-cached',
        mode: 'same-origin',
        credentials: request.credentials,
        integrity: request.integrity,
      });
      try {
        await fetch(cached.clone());
        return cached;
      } catch {
        // not in the HTTP cache, or another build's page
      }
    }
    return request;
  },
};

setCacheNameDetails({prefix: 'chromavolley'});
// The editor's files of this build, fetched once the game has run a level, so that the editor
// the game's hint names opens offline too without a first visit paying for it.
function cacheEditor() {
  return caches.open(editorCache).then((cache) =>
    Promise.all(
      kEditorFiles.map((name) => {
        const url = new URL(name, self.registration.scope).href;
        return cache.match(url).then((hit) => hit || cache.add(url));
      }),
    ),
  );
}
self.addEventListener('message', (event) => {
  if (event.data && event.data.type === 'SKIP_WAITING') self.skipWaiting();
  if (event.data && event.data.type === 'CACHE_EDITOR') {
    event.waitUntil(cacheEditor().catch(() => {}));
  }
});
clientsClaim();
addPlugins([pageFromHttpCache]);
// A link shared with "?ref=chat" or the like is the same page offline.
precacheAndRoute(self.__WB_MANIFEST, {ignoreURLParametersMatching: [/.*/]});
cleanupOutdatedCaches();
// Fresh while online, so it names the files of the build on the server; a hashed file never
// changes, and the game's are answered by the precache above.
registerRoute(
  ({url}) => url.pathname === new URL('editor.html', self.registration.scope).pathname,
  new NetworkFirst({cacheName: editorCache, matchOptions: {ignoreSearch: true}}),
);
registerRoute(
  ({url, sameOrigin}) => sameOrigin && kHashed.test(url.pathname),
  new CacheFirst({cacheName: editorCache}),
);
self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(
          names
            .filter((name) => name.startsWith(kEditorCachePrefix) && name !== editorCache)
            .map((name) => caches.delete(name)),
        ),
      ),
  );
});
