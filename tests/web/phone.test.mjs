// The page on a phone: 360 CSS pixels wide, touch. Nothing scrolls
// sideways, with the controls, a menu or the About box open; the canvas fits
// the width at a whole number of screen pixels per pixel where the density
// allows one (never smoothed), and what is beside it then is plainly not
// the picture's white; everything pressable is at least 24 by 24 CSS
// pixels and works with a tap; a finger drags a ball, not the page.

import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {axeViolations, ballsAt, eventually, inFirefox, looseBalls, openPage, pageAt,
        screenPixels, sharedBrowser, waitForFrames} from './harness.mjs';

const shared = sharedBrowser();

async function open(query, deviceScaleFactor = 2) {
  const {page, complaints} = await openPage(shared.chromium.browser, shared.server.url(query),
                                            {phone: true, deviceScaleFactor});
  shared.opened.push(page);
  await waitForFrames(page, {painted: 3});
  return {page, complaints};
}

const sideways = (page) => page.evaluate(() =>
  document.documentElement.scrollWidth - document.documentElement.clientWidth);

// ratio: the phone's density; scale: its screen pixels per world pixel.
// At 1x the screen has fewer pixels across than the world: the only case
// shown smaller, by whole pixels left out, and as wide as the window.
const DENSITIES = [
  {ratio: 1, scale: null},
  {ratio: 1.5, scale: 1},
  {ratio: 2, scale: 1},
  {ratio: 2.625, scale: 2},
  {ratio: 3, scale: 2},
];

// The screen's pixel at (x, y) CSS pixels, as [R, G, B].
function screenAt({png, scale}, x, y) {
  const at = (Math.floor(y * scale) * png.width + Math.floor(x * scale)) * 4;
  return [...png.data.subarray(at, at + 3)];
}

// The screen beside the canvas, halfway down: just inside the window's
// border and just outside the canvas, on either side; and the narrower of
// the two gaps, in CSS pixels.
async function besideThePicture(page) {
  const {canvas, window} = await page.evaluate(() => {
    const box = (element) => {
      const {left, right, top, bottom} = element.getBoundingClientRect();
      const frame = getComputedStyle(element);
      return {left: left + parseFloat(frame.borderLeftWidth),
              right: right - parseFloat(frame.borderRightWidth), top, bottom};
    };
    return {canvas: box(document.querySelector('canvas.client')),
            window: box(document.querySelector('.window'))};
  });
  const shown = await screenPixels(page);
  const y = (canvas.top + canvas.bottom) / 2;
  const beside = [window.left + 0.5, canvas.left - 1, canvas.right + 0.5, window.right - 1]
      .map((x) => ({x, colour: screenAt(shown, x, y)}));
  return {gap: Math.min(canvas.left - window.left, window.right - canvas.right), beside};
}

describe('the canvas fits the width', () => {
  for (const d of DENSITIES) {
    test(`at ${d.ratio}x: ${d.scale ? `${d.scale} screen pixels per pixel` : 'narrower'}, ` +
         'never smoothed, nothing sideways', async () => {
      const {page, complaints} = await open('?seed=7&frame-ms=16&controls', d.ratio);
      const shown = await page.$eval('canvas.client', (canvas) => ({
        across: canvas.getBoundingClientRect().width * window.devicePixelRatio,
        down: canvas.getBoundingClientRect().height * window.devicePixelRatio,
        right: canvas.getBoundingClientRect().right,
        rendering: getComputedStyle(canvas).imageRendering,
      }));
      assert.equal(shown.rendering, 'pixelated');
      assert.ok(shown.right <= 360, `the canvas ends at ${shown.right}`);
      if (d.scale) {
        assert.ok(Math.abs(shown.across - 384 * d.scale) < 0.05, `${shown.across} across`);
        assert.ok(Math.abs(shown.down - 341 * d.scale) < 0.05, `${shown.down} down`);
      } else {
        assert.ok(shown.across < 384 && shown.across > 300, `${shown.across} across`);
      }
      const {gap, beside} = await besideThePicture(page);
      if (d.scale) {
        assert.ok(gap >= 2, `${gap} CSS pixels beside the picture`);
        for (const {x, colour} of beside) {
          assert.ok(colour.every((channel) => channel <= 0xe0),
                    `at ${x} beside the picture the screen shows ${colour}`);
        }
        assert.deepEqual(await axeViolations(page), []);
      } else {
        assert.ok(gap < 1, `${gap} CSS pixels beside a picture as wide as the window`);
      }
      assert.equal(await sideways(page), 0);
      assert.deepEqual(complaints, []);
    });
  }
});

test('nothing scrolls sideways, with a menu, the About box or the help open', async () => {
  const {page} = await open('?seed=7&frame-ms=16&controls');
  await page.tap('.menu-title');
  await page.waitForSelector('.menu-title[aria-expanded="true"]');
  assert.equal(await sideways(page), 0, 'with the File menu open');
  for (const command of ['about', 'help']) {
    await page.evaluate((c) => document.querySelector(`[data-command="${c}"]`).click(), command);
    const box = await page.$eval(`dialog.${command}`, (dialog) => {
      const {left, right, top, bottom} = dialog.getBoundingClientRect();
      return {left, right, top, bottom};
    });
    assert.ok(box.left >= 0 && box.right <= 360 && box.top >= 0 && box.bottom <= 640,
              `the ${command} box is at ${JSON.stringify(box)}`);
    assert.equal(await sideways(page), 0, `with the ${command} box open`);
    assert.deepEqual(await axeViolations(page), []);
    await page.tap(`dialog.${command} button`);
    await eventually(async () =>
      assert.equal(await page.$eval(`dialog.${command}`, (dialog) => dialog.open), false));
  }
});

test('everything pressable is at least 24 by 24 CSS pixels', async () => {
  const {page} = await open('?seed=7&frame-ms=16&controls');
  await page.keyboard.press(' ');
  await page.waitForFunction(() => window.vemoPage.status.paused);
  await page.click('.frame-link');
  await page.waitForSelector('.frame-url:not([hidden])');
  await page.tap('.menu-title');
  await page.waitForSelector('.menu-title[aria-expanded="true"]');
  const small = await page.evaluate(() =>
    [...document.querySelectorAll('button, select, input, a')]
        .filter((element) => element.checkVisibility())
        .map((element) => ({what: element.className || element.textContent,
                            box: element.getBoundingClientRect()}))
        .filter(({box}) => box.width < 24 || box.height < 24)
        .map(({what, box}) => `${what} ${box.width}x${box.height}`));
  assert.deepEqual(small, []);
  assert.deepEqual(await axeViolations(page), []);
});

test('the menus and the controls work with taps', async (t) => {
  const {page, complaints} = await open('');
  // One menu open, a tap on the other's title opens that one.
  const titles = await page.$$('.menu-title');
  await titles[0].tap();
  await titles[1].tap();
  await eventually(async () =>
    assert.deepEqual(await page.$$eval('.menu-title', (items) =>
      items.map((item) => item.getAttribute('aria-expanded'))), ['false', 'true']));
  await titles[0].tap();
  await page.waitForSelector('[data-command="controls"]', {visible: true});
  await page.tap('[data-command="controls"]');
  const state = () => page.evaluate(() => ({...window.vemoPage.status}));
  const paused = await eventually(async () => {
    const now = await state();
    assert.equal(now.paused, true);
    return now;
  });
  await page.tap('.step-forward');
  await eventually(async () => assert.equal((await state()).shown, paused.shown + 1));
  await page.tap('.pause-resume');
  await eventually(async () => assert.equal((await state()).paused, false));
  if (!inFirefox) {
    assert.equal(await page.evaluate(() => matchMedia('(pointer: coarse)').matches), true);
  } else {
    t.diagnostic('Firefox takes no touch emulation through WebDriver BiDi: the taps are ' +
                 'touch input, but the page sees a mouse for its pointer');
  }
  assert.deepEqual(complaints, []);
});

test('a finger drags a ball at 2 CSS pixels to 3 of the canvas, and the page stays put',
     async () => {
  const {page, complaints} = await open('?seed=7&frame-ms=16&controls', 3);
  await page.waitForFunction(() => window.vemoPage.status.shown >= 25, {polling: 'raf'});
  await page.keyboard.press(' ');
  await page.waitForFunction(() => window.vemoPage.status.paused);
  await page.$eval('.timeline', (range) => {
    range.value = '20';
    range.dispatchEvent(new Event('input', {bubbles: true}));
  });
  const line = () => page.evaluate(() => window.vemoPage.status.line);
  // What the line says once the input before has reached the page.
  const lineSays = (pattern) => eventually(async () => assert.match(await line(), pattern));
  await lineSays(/^frame 20 /);
  // Far from the centre, where a wrong scale would miss it.
  const ball = looseBalls(await ballsAt({seed: 7, frameMs: 16, frame: 20}), {away: 100})[0];
  // A page taller than the screen, which a finger's drag would scroll (and
  // where Firefox makes room for a scroll bar, moving the picture).
  await page.evaluate(() => {
    document.body.style.paddingBottom = '200vh';
  });
  const at = await pageAt(page, ball.x, ball.y);
  const scrolled = () => page.evaluate(() => window.scrollY);
  const before = await scrolled();

  const finger = await page.touchscreen.touchStart(at.x, at.y);
  await lineSays(new RegExp(`  holding ball ${ball.index}  paused$`));
  for (let i = 1; i <= 5; ++i) {
    await finger.move(at.x + 3 * i, at.y - 12 * i);
    await page.keyboard.press('ArrowRight');
  }
  await finger.end();
  await lineSays(/^frame 25 .* hash [0-9a-f]{16}  paused$/);
  assert.equal(await scrolled(), before);
  assert.deepEqual(complaints, []);
});
