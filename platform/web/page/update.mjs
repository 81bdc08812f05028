// The page's service worker (sw.js, made by Workbox at build time) and its updates: a new
// build's worker installs beside the running one and waits with its whole set of files
// cached; the page offers it in one line, only on a screen where a tap starts something
// (never in a level), and on acceptance lets it take over and reloads. Ignored, it takes
// over when the game is next started.
const line = document.getElementById('update');
let registration = null;
let betweenLevels = false;
let reloading = false;
let playedALevel = false;
let editorAsked = false;

// A new build's worker, installed and waiting behind the one that runs this page.
// (No registration where the page has no worker: not https, nor localhost.)
const waiting = () =>
  (registration && navigator.serviceWorker.controller && registration.waiting) || null;

function show() {
  if (line) line.hidden = !(waiting() && betweenLevels);
}

function accept() {
  const worker = waiting();
  if (!worker || reloading) return false;
  reloading = true;
  navigator.serviceWorker.addEventListener('controllerchange', () => location.reload());
  worker.postMessage({type: 'SKIP_WAITING'});
  return true;
}

function watch(reg) {
  registration = reg;
  const installing = (worker) => worker && worker.addEventListener('statechange', show);
  installing(reg.installing);
  reg.addEventListener('updatefound', () => installing(reg.installing));
  show();
}

export function offerUpdates() {
  if (line) line.addEventListener('click', accept);
}

// Offline after the first visit; a service worker needs https or localhost. Registered once
// the first frame shows: its install and update check would compete with the start.
export function startUpdates() {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  navigator.serviceWorker
    .register('sw.js')
    .then((reg) => {
      watch(reg);
      // A page that its worker served from the cache asks at once whether a build is newer.
      return reg.active && reg.update();
    })
    .catch((e) => console.warn('offline cache: ' + e));
  // On a first visit the page loaded its files before the worker ran; it caches those its
  // precache lacks (the editor's).
  if (!navigator.serviceWorker.controller) {
    navigator.serviceWorker.ready.then((reg) => {
      const urls = [
        location.href.split('#')[0],
        ...performance.getEntriesByType('resource').map((entry) => entry.name),
      ];
      const own = urls.filter((url) => new URL(url).origin === location.origin);
      reg.active.postMessage({type: 'CACHE_URLS', payload: {urlsToCache: own}});
    });
  }
  document.addEventListener('visibilitychange', () => {
    if (!document.hidden && registration) registration.update().catch(() => {});
  });
}

// Once the game has run a level, and back between levels so as not to compete with play, the
// worker keeps the editor's files too: the game's hint sends players there, offline as well.
function cacheEditorOnce() {
  if (editorAsked || !registration || !registration.active) return;
  editorAsked = true;
  registration.active.postMessage({type: 'CACHE_EDITOR'});
}

// Told whenever the game's screen changes: true on the start, won, lost and ended screens.
export function atScreen(tapScreen) {
  betweenLevels = tapScreen;
  if (!tapScreen) playedALevel = true;
  else if (playedALevel) cacheEditorOnce();
  show();
}

// Enter while the offer shows loads the new version; true when it did.
export function acceptByKey() {
  return line && !line.hidden && accept();
}
