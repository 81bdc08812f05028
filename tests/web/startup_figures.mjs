// Start-up on an emulated mid-range phone (CPU 4x slower): long tasks and total blocking
// time from navigation to the first frame, and the bytes a first visit transfers.
// `node startup_figures.mjs DIR [runs]`: DIR is a page folder as `make web` builds it.
import {chromium} from 'playwright-core';
import {serve} from './serve.mjs';

// Registered before any script of the page, so no long task is missed.
const kObserve = `window.cvLongTasks = [];
new PerformanceObserver((l) => { for (const e of l.getEntries())
  window.cvLongTasks.push([e.startTime, e.duration]); }).observe({type: 'longtask', buffered: true});`;

export async function startupFigures(browser, dir) {
  let bytes = 0;
  const fetched = [];
  const server = await serve(dir, 0, {onSent: (path, n) => { bytes += n; fetched.push(path); }});
  const context = await browser.newContext({viewport: {width: 915, height: 412}, isMobile: true,
                                            hasTouch: true, deviceScaleFactor: 2});
  await context.addInitScript(kObserve);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: Number(process.env.RATE || 4)});
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  // The page marks its first frame presented.
  // Asked through the protocol in the page's own world: a script injected to wait would be
  // compiled on the page's thread and show as a long task of its own.
  const ask = async (expression) =>
    (await cdp.send('Runtime.evaluate', {expression, returnByValue: true})).result.value;
  const until = Date.now() + 60000;
  while (await ask("performance.getEntriesByName('cv-first-frame').length") === 0) {
    if (Date.now() > until) throw new Error('no first frame within 60 s');
    await new Promise((r) => setTimeout(r, 50));
  }
  const firstFrame = await ask('performance.now()');
  const tasks = await ask(`cvLongTasks.filter(([s]) => s <= ${firstFrame})`);
  // The worker's install, then its downloads.
  await page.evaluate(() => 'serviceWorker' in navigator && navigator.serviceWorker.ready);
  await page.waitForTimeout(1500);
  await context.close();
  server.close();
  const blocking = tasks.reduce((n, [, d]) => n + Math.max(0, d - 50), 0);
  return {firstFrame, tasks: tasks.length, longest: Math.max(0, ...tasks.map(([, d]) => d)),
          blocking, bytes, requests: fetched.length, fetched, list: tasks};
}

if (process.argv[1].endsWith('startup_figures.mjs')) {
  const browser = await chromium.launch({executablePath: '/usr/bin/chromium', args: ['--no-sandbox']});
  for (let run = 0; run < Number(process.argv[3] || 3); ++run) {
    const f = await startupFigures(browser, process.argv[2]);
    console.log(`first frame ${f.firstFrame.toFixed(0)} ms; ${f.tasks} long tasks, longest ` +
                `${f.longest.toFixed(0)} ms, total blocking ${f.blocking.toFixed(0)} ms; ` +
                `${(f.bytes / 1024).toFixed(0)} KiB in ${f.requests} requests: ${f.fetched.join(' ')}`);
    if (process.env.LIST_TASKS)
      console.log(f.list.map(([s, d]) => `${s.toFixed(0)}+${d.toFixed(0)}`).join(' '));
  }
  await browser.close();
}
