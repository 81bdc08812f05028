// Start-up on an emulated mid-range phone (CPU 4x slower, or RATE): long tasks and total
// blocking time from navigation to the first frame, and the bytes a first visit transfers.
// `node --experimental-websocket startup_figures.mjs DIR [runs]`: DIR is a page folder as
// `make web` builds it; LIST_TASKS=1 lists each long task as start+duration. Each run is a
// first visit in a fresh browser context, after one visit that is not counted.
// Chromium is driven over a bare DevTools connection, not Playwright: Playwright turns on the
// inspector's Runtime domain for its console events, and with it V8 records line and column of
// every Error the page makes; the first of those in index.js parsed the whole script again,
// up to 100 ms more in its first task at 4x.
import {spawn} from 'node:child_process';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {serve} from './serve.mjs';

// Registered before any script of the page, so no long task is missed.
const kObserve = `window.cvLongTasks = [];
new PerformanceObserver((l) => { for (const e of l.getEntries())
  window.cvLongTasks.push([e.startTime, e.duration]); }).observe({type: 'longtask', buffered: true});`;
const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

// Chromium with a DevTools port, in a profile of its own; with the address to connect to.
async function launch(profile) {
  const browser = spawn(
    '/usr/bin/chromium',
    [
      '--headless=new',
      '--no-sandbox',
      '--no-first-run',
      `--user-data-dir=${profile}`,
      '--remote-debugging-port=0',
      'about:blank',
    ],
    {stdio: ['ignore', 'ignore', 'pipe']},
  );
  let said = '';
  const url = await new Promise((ok, fail) => {
    browser.stderr.on('data', (d) => {
      said += d;
      const m = /DevTools listening on (ws:\S+)/.exec(said);
      if (m) ok(m[1]);
    });
    browser.on('exit', () => fail(new Error('chromium ended: ' + said)));
  });
  return {browser, url};
}

// A DevTools connection: send(method, params, sessionId) resolves to the answer's result.
async function connect(url) {
  const socket = new WebSocket(url);
  await new Promise((ok, fail) => {
    socket.onopen = ok;
    socket.onerror = fail;
  });
  let last = 0;
  const waiting = new Map();
  socket.onmessage = ({data}) => {
    const message = JSON.parse(data);
    const answer = waiting.get(message.id);
    if (!answer) return;
    waiting.delete(message.id);
    if (message.error) answer.fail(new Error(JSON.stringify(message.error)));
    else answer.ok(message.result);
  };
  return {
    send: (method, params = {}, sessionId = undefined) =>
      new Promise((ok, fail) => {
        const id = ++last;
        waiting.set(id, {ok, fail});
        socket.send(JSON.stringify({id, method, params, sessionId}));
      }),
    close: () => socket.close(),
  };
}

// One first visit in a fresh browser context.
async function startupFigures(cdp, dir) {
  let bytes = 0;
  const fetched = [];
  const server = await serve(dir, 0, {
    onSent: (path, n) => {
      bytes += n;
      fetched.push(path);
    },
  });
  const {browserContextId} = await cdp.send('Target.createBrowserContext');
  const {targetId} = await cdp.send('Target.createTarget', {url: 'about:blank', browserContextId});
  const {sessionId} = await cdp.send('Target.attachToTarget', {targetId, flatten: true});
  const send = (method, params) => cdp.send(method, params, sessionId);
  await send('Emulation.setDeviceMetricsOverride', {
    width: 915,
    height: 412,
    deviceScaleFactor: 2,
    mobile: true,
  });
  await send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
  await send('Emulation.setLocaleOverride', {locale: 'de-DE'});
  await send('Emulation.setCPUThrottlingRate', {rate: Number(process.env.RATE || 4)});
  await send('Page.enable');
  await send('Page.addScriptToEvaluateOnNewDocument', {source: kObserve});
  await send('Page.navigate', {url: `http://127.0.0.1:${server.address().port}/`});
  // Asked in the page's own world without a script of ours: one injected to wait would be
  // compiled on the page's thread and show as a long task of its own.
  const ask = async (expression) =>
    (await send('Runtime.evaluate', {expression, returnByValue: true, awaitPromise: true})).result
      .value;
  // The page marks its first frame presented.
  const until = Date.now() + 60000;
  while (!(await ask("performance.getEntriesByName('cv-first-frame').length"))) {
    if (Date.now() > until) throw new Error('no first frame within 60 s');
    await sleep(50);
  }
  const firstFrame = await ask("performance.getEntriesByName('cv-first-frame')[0].startTime");
  const tasks = await ask(`cvLongTasks.filter(([s]) => s <= ${firstFrame})`);
  // The worker's install (it registers at the first frame), then its downloads.
  await ask('navigator.serviceWorker.ready.then(() => true)');
  await sleep(1500);
  await cdp.send('Target.disposeBrowserContext', {browserContextId});
  server.close();
  const blocking = tasks.reduce((n, [, d]) => n + Math.max(0, d - 50), 0);
  return {
    firstFrame,
    tasks: tasks.length,
    longest: Math.max(0, ...tasks.map(([, d]) => d)),
    blocking,
    bytes,
    requests: fetched.length,
    fetched,
    list: tasks,
  };
}

const profile = mkdtempSync(join(tmpdir(), 'cv-figures-'));
const {browser, url} = await launch(profile);
const cdp = await connect(url);
try {
  // A browser that has just started is slower at everything once; a player's has been running.
  await startupFigures(cdp, process.argv[2]);
  for (let run = 0; run < Number(process.argv[3] || 3); ++run) {
    const f = await startupFigures(cdp, process.argv[2]);
    console.log(
      `first frame ${f.firstFrame.toFixed(0)} ms; ${f.tasks} long tasks, longest ` +
        `${f.longest.toFixed(0)} ms, total blocking ${f.blocking.toFixed(0)} ms; ` +
        `${(f.bytes / 1024).toFixed(0)} KiB in ${f.requests} requests: ${f.fetched.join(' ')}`,
    );
    if (process.env.LIST_TASKS)
      console.log(f.list.map(([s, d]) => `${s.toFixed(0)}+${d.toFixed(0)}`).join(' '));
  }
} finally {
  cdp.close();
  browser.kill();
  await sleep(500);
  rmSync(profile, {recursive: true, force: true});
}
