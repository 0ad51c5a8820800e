// The page draws the very pixels of the desktop programs: the same frame
// driver, compiled for the browser, gives vemo-sim's picture of the same
// seed, size and frame clock, pixel for pixel; and left alone it animates on
// the real clock without a word in the console.

import assert from 'node:assert/strict';
import {mkdtemp, rm} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';

import {sharedBrowser, canvasPixels, fileUrl, notices, openPage, pause, readPng, run, SIM,
        status, waitForFrames} from './harness.mjs';

const shared = sharedBrowser();

// Where the two pictures differ, for the failure message.
function differences(actual, expected) {
  const found = [];
  for (let i = 0; i < expected.data.length; i += 4) {
    if (expected.data.readUInt32BE(i) !== actual.data.readUInt32BE(i)) {
      const pixel = i / 4;
      found.push(`(${pixel % expected.width}, ${Math.floor(pixel / expected.width)})`);
    }
  }
  return found;
}

const RUN = {seed: 1, frameMs: 16, frames: 200};

describe('the picture', () => {
  let expected;
  let scratch;
  before(async () => {
    scratch = await mkdtemp(path.join(tmpdir(), 'vemo-web-'));
    const png = path.join(scratch, 'expected.png');
    await run(SIM, ['--seed', String(RUN.seed), '--size', '384x341', '--frames',
                    String(RUN.frames), '--frame-ms', String(RUN.frameMs), '--png', png]);
    expected = await readPng(png);
  });
  after(() => rm(scratch, {recursive: true, force: true}));

  const query = `?seed=${RUN.seed}&frame-ms=${RUN.frameMs}&frames=${RUN.frames}`;
  const sources = [
    {name: 'served from 127.0.0.1', url: () => shared.server.url(query)},
    {name: 'opened from disk', url: () => fileUrl(query)},
  ];
  for (const source of sources) {
    test(`equals vemo-sim's frame pixel for pixel, ${source.name}`, async () => {
      const {page, complaints} = await openPage(shared.chromium.browser, source.url());
      await waitForFrames(page, {stepped: RUN.frames});
      const actual = await canvasPixels(page);
      assert.equal(actual.width, expected.width);
      assert.equal(actual.height, expected.height);
      const wrong = differences(actual, expected);
      assert.equal(wrong.length, 0,
                   `${wrong.length} pixels differ, first at ${wrong.slice(0, 5).join(' ')}`);
      assert.deepEqual(complaints, []);
      // The frame limit holds: frames go on, the world no longer steps.
      const {painted} = await status(page);
      await waitForFrames(page, {painted: painted + 5});
      assert.equal((await status(page)).stepped, RUN.frames);
      await page.close();
    });
  }
});

// The overlays asked for in the URL, from the desktop's one table of run
// options: vemo-sim's pixels with the same overlays.
describe('the picture with arrows and trails', () => {
  const overlaid = {seed: 5, frameMs: 16, frames: 90};
  for (const overlays of [['arrows'], ['trails'], ['arrows', 'trails']]) {
    test(`equals vemo-sim's with --${overlays.join(' --')}`, async () => {
      const scratch = await mkdtemp(path.join(tmpdir(), 'vemo-web-'));
      try {
        const png = path.join(scratch, 'expected.png');
        await run(SIM, ['--seed', String(overlaid.seed), '--size', '384x341', '--frames',
                        String(overlaid.frames), '--frame-ms', String(overlaid.frameMs), '--png',
                        png, ...overlays.map((name) => `--${name}`)]);
        const expected = await readPng(png);
        const query = `?seed=${overlaid.seed}&frame-ms=${overlaid.frameMs}` +
                      `&frames=${overlaid.frames}&${overlays.join('&')}`;
        const {page, complaints} = await openPage(shared.chromium.browser,
                                                  shared.server.url(query));
        await waitForFrames(page, {stepped: overlaid.frames});
        const wrong = differences(await canvasPixels(page), expected);
        assert.equal(wrong.length, 0,
                     `${wrong.length} pixels differ, first at ${wrong.slice(0, 5).join(' ')}`);
        assert.deepEqual(complaints, []);
        await page.close();
      } finally {
        await rm(scratch, {recursive: true, force: true});
      }
    });
  }
});

test('animates on the real clock, with nothing in the console', async () => {
  const {page, complaints} = await openPage(shared.chromium.browser, shared.server.url());
  await waitForFrames(page, {painted: 5});
  const canvas = await page.$('canvas.client');
  const first = await canvas.screenshot();
  await pause(300);
  const second = await canvas.screenshot();
  assert.notDeepEqual(first, second, 'the picture did not move in 300 ms');
  assert.equal(await page.title(), 'vemo');
  assert.deepEqual((await notices(page)).length, 0);
  assert.deepEqual(complaints, []);
  await page.close();
});

// A browser that cannot run the module (no WebAssembly SIMD, say) gets a
// notice, not a blank page or an uncaught error.
test('says so when the module cannot start', async () => {
  const page = await shared.chromium.browser.newPage();
  const uncaught = [];
  page.on('pageerror', (error) => uncaught.push(error.message));
  await page.evaluateOnNewDocument(() => {
    WebAssembly.instantiate = () => Promise.reject(new Error('no WebAssembly here'));
  });
  await page.goto(shared.server.url(), {waitUntil: 'load'});
  await page.waitForSelector('.notices li');
  const notices = await page.$$eval('.notices li', (items) => items.map((item) => item.textContent));
  assert.equal(notices.length, 1);
  assert.match(notices[0], /^vemo cannot run in this browser: /);
  assert.deepEqual(uncaught, []);
  await page.close();
});
