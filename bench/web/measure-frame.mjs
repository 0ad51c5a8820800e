// Measures the page's own work per frame in headless Chromium (the step,
// the drawing, the byte-order pass and the putImageData, timed by the web
// shell with performance.now()) and the main thread's whole time per frame
// (everything the browser ran there) without and with the run's controls, next
// to the native frame (vemo-bench's BM_Frame: step and drawing) in the same
// run, and the processor time the page's main thread takes when it has
// nothing to show (paused, or past its frame limit). Figures only: nothing
// here passes or fails on speed. Chromium only: the main thread's time comes
// from its DevTools protocol, which Firefox does not speak.
//
//   node bench/web/measure-frame.mjs [seconds]   (after tools/build-web.sh and tools/build.sh)

import {stat} from 'node:fs/promises';

import {BENCH, launchBrowser, openPage, PAGE, pause, run, servePage, status} from '../../tests/web/harness.mjs';

const seconds = Number(process.argv[2] || 3);
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const mean = (values) => values.reduce((sum, value) => sum + value, 0) / values.length;
const us = (ms) => `${(ms * 1000).toFixed(1)} µs`;

async function pageFigures(query = '') {
  const chromium = await launchBrowser();
  // Cross-origin isolated, so performance.now() has 5 µs steps, not 100 µs.
  const server = await servePage({isolated: true});
  try {
    const {page} = await openPage(chromium.browser, server.url(query));
    if (!(await page.evaluate(() => window.crossOriginIsolated))) {
      throw new Error('the page is not cross-origin isolated: its clock is too coarse');
    }
    // The present alone, timed around the page's side of it.
    await page.evaluate(() => {
      const present = window.vemoPage.present;
      window.presentMs = [];
      window.vemoPage.present = (...args) => {
        const begin = performance.now();
        present(...args);
        window.presentMs.push(performance.now() - begin);
      };
    });
    // The main thread's whole time (Chromium's TaskDuration): the module's
    // work and the page's own, the style and layout passes of the controls
    // and the canvas's paint.
    const session = await page.createCDPSession();
    await session.send('Performance.enable');
    const taskSeconds = async () =>
        (await session.send('Performance.getMetrics')).metrics
            .find((metric) => metric.name === 'TaskDuration').value;
    await pause(1000);  // the first second: the world settles, the code warms up
    const first = (await status(page)).painted;
    const firstTask = await taskSeconds();
    await page.evaluate(() => (window.presentMs = []));
    await pause(seconds * 1000);
    const lastTask = await taskSeconds();
    const figures = await page.evaluate((from) => {
      const {painted, frameWorkMs} = window.vemoPage.status;
      const work = [];
      for (let frame = from + 1; frame <= painted && work.length < frameWorkMs.length; ++frame) {
        work.push(frameWorkMs[frame % frameWorkMs.length]);
      }
      return {work, present: window.presentMs, painted};
    }, first);
    return {...figures, mainThreadMs: ((lastTask - firstTask) * 1000) / (figures.painted - first)};
  } finally {
    await chromium.close();
    await server.close();
  }
}

async function nativeFrameMs() {
  const {stdout} = await run(BENCH, [
    '--benchmark_filter=^BM_Frame$', '--benchmark_repetitions=5',
    '--benchmark_report_aggregates_only=true', '--benchmark_format=json',
  ]);
  // Google Benchmark writes a counter's undefined spread as a bare NaN,
  // which JSON has no word for.
  const row = JSON.parse(stdout.replace(/\bNaN\b/g, 'null')).benchmarks.find((entry) => entry.aggregate_name === 'median');
  const toMs = {ns: 1e-6, us: 1e-3, ms: 1}[row.time_unit];
  // The page's figure is wall-clock time; so is real_time. On a busy
  // machine cpu_time leaves out the time the frame waited for a core.
  return {real: row.real_time * toMs, cpu: row.cpu_time * toMs};
}

// The main thread's busy time (Chromium's TaskDuration) per second of real
// time, over `seconds`, once `settle` has brought the page where it idles.
async function idleTaskShare(query, settle) {
  const chromium = await launchBrowser();
  const server = await servePage();
  try {
    const {page} = await openPage(chromium.browser, server.url(query));
    await pause(1000);
    await settle(page);
    await pause(500);
    const session = await page.createCDPSession();
    await session.send('Performance.enable');
    const taskSeconds = async () =>
        (await session.send('Performance.getMetrics')).metrics
            .find((metric) => metric.name === 'TaskDuration').value;
    const begin = await taskSeconds();
    await pause(seconds * 1000);
    return (await taskSeconds() - begin) / seconds;
  } finally {
    await chromium.close();
    await server.close();
  }
}

// Without and with controls in turns, several rounds: one round of each
// swings by a fifth either way (a collection, the compositor), the median of
// three much less.
const ROUNDS = 3;
const rounds = {plain: [], controlled: []};
for (let round = 0; round < ROUNDS; ++round) {
  rounds.plain.push(await pageFigures());
  rounds.controlled.push(await pageFigures('?controls'));
}
const together = (figures, key) => figures.flatMap((round) => round[key]);
const work = together(rounds.plain, 'work');
const present = together(rounds.plain, 'present');
const mainThreadMs = median(rounds.plain.map((round) => round.mainThreadMs));
const controlled = {
  work: together(rounds.controlled, 'work'),
  mainThreadMs: median(rounds.controlled.map((round) => round.mainThreadMs)),
};
const idle = {
  pausedControls: await idleTaskShare('?controls', (page) => page.keyboard.press('Space')),
  controlsPastLimit: await idleTaskShare('?controls&frames=10', async () => {}),
  pastLimit: await idleTaskShare('?frames=10', async () => {}),
};
const native = await nativeFrameMs();
const {size} = await stat(PAGE);
console.log(`vemo.html: ${size} bytes`);
console.log(`page frame (step, draw, byte order, putImageData): median ${us(median(work))}, ` +
            `mean ${us(mean(work))}, over ${work.length} frames`);
console.log(`  of which putImageData: median ${us(median(present))}`);
console.log(`page frame with ?controls: median ${us(median(controlled.work))}, ` +
            `mean ${us(mean(controlled.work))}, over ${controlled.work.length} frames`);
console.log(`main thread per frame (all its tasks), median of ${ROUNDS} rounds: ` +
            `${us(mainThreadMs)} without controls, ${us(controlled.mainThreadMs)} with ?controls: ` +
            `${(controlled.mainThreadMs / mainThreadMs).toFixed(2)}x (rounds: ` +
            rounds.plain.map((round, k) => `${us(round.mainThreadMs)} / ` +
                             `${us(rounds.controlled[k].mainThreadMs)}`).join(', ') + ')');
const share = (fraction) => `${(fraction * 100).toFixed(2)} % of a core`;
console.log(`main thread with nothing to show: ?controls paused ${share(idle.pausedControls)}, ` +
            `?controls past --frames ${share(idle.controlsPastLimit)}, ` +
            `without controls past --frames ${share(idle.pastLimit)}`);
console.log(`native frame (vemo-bench BM_Frame, step and draw): median ${us(native.real)} ` +
            `wall-clock, ${us(native.cpu)} CPU`);
console.log(`page / native (wall-clock): ${(median(work) / native.real).toFixed(2)}x`);
