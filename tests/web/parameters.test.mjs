// The URL parameters seed, frame-ms and frames: good values take effect; a
// bad one (not a number, out of range, empty) is ignored with one line on
// the page and in the console naming it, and the page runs on regardless.

import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {sharedBrowser, notices, openPage, pause, status, waitForFrames} from './harness.mjs';

const shared = sharedBrowser();

const TAKES = {
  'seed': 'a whole number from 0 to 4294967295',
  'frame-ms': 'a whole number from 1 to 1000',
  'frames': 'a whole number from 1 to 4294967295',
};
const noticeFor = (name) => `vemo: ignored the URL parameter ${name}: it takes ${TAKES[name]}.`;

// query: the URL's query; ignored: the parameters named in notices, in
// order; stepsStopAt: the frame limit that holds, if any; periodMs: the
// fixed frame clock that paces the frames, if any.
const CASES = [
  {query: '?seed=abc', ignored: ['seed']},
  {query: '?seed=', ignored: ['seed']},
  {query: '?seed', ignored: ['seed']},
  {query: '?seed=-1', ignored: ['seed']},
  {query: '?seed=%2B1', ignored: ['seed']},
  {query: '?seed=%201', ignored: ['seed']},
  {query: '?seed=1.5', ignored: ['seed']},
  {query: '?seed=0x10', ignored: ['seed']},
  {query: '?seed=4294967296', ignored: ['seed']},
  {query: '?seed=99999999999999999999999', ignored: ['seed']},
  {query: '?seed=%E2%91%A0', ignored: ['seed']},
  {query: '?frame-ms=0', ignored: ['frame-ms']},
  {query: '?frame-ms=1001', ignored: ['frame-ms']},
  {query: '?frame-ms=', ignored: ['frame-ms']},
  {query: '?frame-ms=16ms', ignored: ['frame-ms']},
  {query: '?frames=0', ignored: ['frames']},
  {query: '?frames=-3', ignored: ['frames']},
  {query: '?frames=1e3', ignored: ['frames']},
  {query: '?frames=4294967296', ignored: ['frames']},
  {query: '?seed=x&frames=y&frame-ms=z', ignored: ['seed', 'frames', 'frame-ms']},
  {query: '?frames=oops&frames=7', ignored: ['frames'], stepsStopAt: 7},
  {query: '?seed=oops&frames=3', ignored: ['seed'], stepsStopAt: 3},
  // Good values and other parameters: no notice.
  {query: '', ignored: []},
  {query: '?seed=0', ignored: []},
  {query: '?seed=4294967295', ignored: []},
  {query: '?frames=1', ignored: [], stepsStopAt: 1},
  {query: '?frames=4294967295', ignored: []},
  {query: '?frame-ms=1', ignored: []},
  {query: '?frame-ms=250', ignored: [], periodMs: 250},
  {query: '?frame-ms=1000&frames=2', ignored: [], periodMs: 1000, stepsStopAt: 2},
  {query: '?utm_source=mail&fbclid=abc', ignored: []},
];

describe('URL parameters', () => {
  for (const c of CASES) {
    test(c.query || '(none)', async () => {
      const opened = Date.now();
      const {page, complaints} = await openPage(shared.chromium.browser, shared.server.url(c.query));
      await waitForFrames(page, {painted: c.periodMs ? 1 : 10});

      const expected = c.ignored.map(noticeFor);
      assert.deepEqual(await notices(page), expected);
      assert.deepEqual(complaints, expected.map((line) => `warn: ${line}`));

      // The page is up and drawing: a canvas with balls on it, not blank.
      const drawn = await page.$eval('canvas.client', (canvas) => {
        const {data} = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
        return data.some((byte, i) => i % 4 !== 3 && byte !== 255);
      });
      assert.ok(drawn, 'the canvas is blank');

      if (c.periodMs) {
        // No faster than one frame per period since the page opened.
        await pause(1200);
        const {painted} = await status(page);
        const allowed = Math.floor((Date.now() - opened) / c.periodMs) + 1;
        assert.ok(painted <= allowed, `${painted} frames painted, at most ${allowed} allowed`);
      }
      if (c.stepsStopAt) {
        await waitForFrames(page, {stepped: c.stepsStopAt});
        const {painted} = await status(page);
        await waitForFrames(page, {painted: painted + (c.periodMs ? 1 : 5)});
        assert.equal((await status(page)).stepped, c.stepsStopAt);
      } else {
        const {painted, stepped} = await status(page);
        assert.equal(stepped, painted, 'every frame steps');
      }
      await page.close();
    });
  }
});
