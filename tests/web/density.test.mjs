// On a screen of any density the canvas keeps the world's 384 by 341 pixels
// and shows each as a whole number of screen pixels, unsmoothed: crisp at
// 1x, 2x and 3x, and never stretched by a fraction or smoothed in between.

import assert from 'node:assert/strict';
import {test} from 'node:test';

import {PNG} from 'pngjs';

import {sharedBrowser, canvasPixels, openPage, waitForFrames} from './harness.mjs';

const shared = sharedBrowser();

// ratio: the screen's device pixel ratio; scale: screen pixels per world
// pixel, across and down.
const CASES = [
  {ratio: 1, scale: 1},
  {ratio: 1.25, scale: 1},
  {ratio: 1.5, scale: 1},
  {ratio: 2, scale: 2},
  {ratio: 2.5, scale: 2},
  {ratio: 3, scale: 3},
];

for (const c of CASES) {
  test(`device pixel ratio ${c.ratio}: ${c.scale} screen pixels per pixel`, async () => {
    // A still picture: a few frames, then the limit holds it.
    const {page, complaints} = await openPage(
        shared.chromium.browser, shared.server.url('?seed=7&frame-ms=1&frames=30'), {deviceScaleFactor: c.ratio});
    await waitForFrames(page, {stepped: 30});
    const shown = await page.$eval('canvas.client', (canvas) => ({
      width: canvas.width,
      height: canvas.height,
      screenWidth: canvas.getBoundingClientRect().width * window.devicePixelRatio,
      screenHeight: canvas.getBoundingClientRect().height * window.devicePixelRatio,
      rendering: getComputedStyle(canvas).imageRendering,
    }));
    assert.equal(shown.width, 384);
    assert.equal(shown.height, 341);
    assert.ok(Math.abs(shown.screenWidth - 384 * c.scale) < 0.05, `${shown.screenWidth} across`);
    assert.ok(Math.abs(shown.screenHeight - 341 * c.scale) < 0.05, `${shown.screenHeight} down`);
    assert.equal(shown.rendering, 'pixelated');

    // What reaches the screen. At a whole ratio, every world pixel as a
    // block of ratio by ratio screen pixels of its own colour. At a
    // fractional one the layout's edges fall between screen pixels and the
    // browser may show a row or column twice; still every screen pixel is
    // one of the picture's colours, never a blend of two.
    const picture = await canvasPixels(page);
    const screen = await (await page.$('canvas.client')).screenshot({encoding: 'base64'});
    const shot = PNG.sync.read(Buffer.from(screen, 'base64'));
    if (Number.isInteger(c.ratio)) {
      assert.equal(shot.width, 384 * c.scale);
      assert.equal(shot.height, 341 * c.scale);
      let wrong = 0;
      for (let y = 0; y < shot.height; ++y) {
        for (let x = 0; x < shot.width; ++x) {
          const source = (Math.floor(y / c.scale) * picture.width + Math.floor(x / c.scale)) * 4;
          if (picture.data.readUInt32BE(source) !== shot.data.readUInt32BE((y * shot.width + x) * 4)) {
            ++wrong;
          }
        }
      }
      assert.equal(wrong, 0, `${wrong} screen pixels are not their world pixel's colour`);
    } else {
      const colours = new Set();
      for (let i = 0; i < picture.data.length; i += 4) {
        colours.add(picture.data.readUInt32BE(i));
      }
      // The screenshot's clip is rounded outward: its outer rows and
      // columns may take in the page around the canvas.
      let blended = 0;
      for (let y = 1; y < shot.height - 1; ++y) {
        for (let x = 1; x < shot.width - 1; ++x) {
          if (!colours.has(shot.data.readUInt32BE((y * shot.width + x) * 4))) {
            ++blended;
          }
        }
      }
      assert.equal(blended, 0, `${blended} screen pixels are blends, not the picture's colours`);
    }
    assert.deepEqual(complaints, []);
    await page.close();
  });
}
