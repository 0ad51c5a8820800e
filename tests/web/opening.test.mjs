// A long Open run on the page (?controls): a run of 600,000 frames opens a
// slice at a time, the page answering between slices; after half a second
// its progress and a Cancel button stand in the status line's place, which
// everyone can reach (axe-core); Cancel or Escape drops it and leaves the
// run that was shown exactly as it was, announced once; left alone it opens
// at its last frame, paused.

import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {axeViolations, canvasPixels, dropLongRun, eventually, notices, openPage, pause,
        sharedBrowser} from './harness.mjs';

const shared = sharedBrowser();

// A ten-minute run at one frame a millisecond, with no checkpoints.
const LONG_FRAMES = 600000;
const LONG_SEED = 7;

// What the page shows of the run, the timeline and the opening.
const shown = (page) => page.evaluate(() => {
  const {line, shown, frames, paused} = window.vemoPage.status;
  const timeline = document.querySelector('.timeline');
  const visible = (selector) => getComputedStyle(document.querySelector(selector)).visibility ===
      'visible';
  return {line, shown, frames, paused, timeline: [timeline.value, timeline.max],
          statusLine: visible('.status'), progress: visible('progress'),
          cancel: visible('.cancel-open')};
});

// Every change of the screen reader's region from now on.
const watchAnnouncer = (page) => page.evaluate(() => {
  window.announced = [];
  const region = document.querySelector('.announcer');
  new MutationObserver(() => window.announced.push(region.textContent))
      .observe(region, {childList: true, characterData: true, subtree: true});
});

// The run paused at frame 30 of seed 5 on the fixed clock, with frames
// kept after it: the run a long opening must leave as it is.
async function pausedRun() {
  const {page, complaints} = await openPage(shared.chromium.browser,
                                            shared.server.url('?seed=5&frame-ms=16&controls'));
  shared.opened.push(page);
  await page.waitForFunction(() => window.vemoPage.status.shown >= 40, {polling: 'raf'});
  await page.keyboard.press(' ');
  await page.waitForFunction(() => window.vemoPage.status.paused);
  await page.$eval('.timeline', (range) => {
    range.value = '30';
    range.dispatchEvent(new Event('input', {bubbles: true}));
  });
  return {page, complaints};
}

const progressValue = (page) => page.$eval('progress', (bar) => bar.value);

describe('a long Open run over a paused run', () => {
  // focus: where the keyboard is after the cancel (the button pressed is
  // hidden), or none where it stays as it was.
  const ENDS = [
    {name: 'the Cancel button', cancel: (page) => page.click('.cancel-open'), focus: 'open-run'},
    {name: 'Escape', cancel: (page) => page.keyboard.press('Escape'), focus: null},
  ];
  for (const end of ENDS) {
    test(`shows its progress and Cancel in the status line's place; ${end.name} leaves the ` +
         'run shown untouched', async () => {
      const {page, complaints} = await pausedRun();
      const before = await eventually(async () => {
        const state = await shown(page);
        assert.equal(state.shown, 30);
        assert.equal(state.paused, true);
        return state;
      });
      assert.deepEqual([before.statusLine, before.progress, before.cancel], [true, false, false]);
      const picture = await canvasPixels(page);
      const height = await page.$eval('.controls', (controls) => controls.offsetHeight);

      await dropLongRun(page, LONG_FRAMES, LONG_SEED);
      await page.waitForFunction(() => document.querySelector('progress').value > 0,
                                 {timeout: 10000});
      const opening = await shown(page);
      assert.deepEqual([opening.statusLine, opening.progress, opening.cancel], [false, true, true]);
      assert.equal(await page.$eval('.controls', (controls) => controls.offsetHeight), height,
                   'the controls changed their height');
      assert.equal(await page.$eval('progress', (bar) => bar.getAttribute('aria-label')),
                   'Opening the run');
      assert.equal(await page.$eval('.cancel-open', (button) => button.textContent), 'Cancel');
      // The page answers between slices: the progress goes on.
      const first = await progressValue(page);
      await page.waitForFunction((was) => document.querySelector('progress').value > was,
                                 {timeout: 10000}, first);
      assert.deepEqual(await axeViolations(page), []);

      await watchAnnouncer(page);
      assert.ok(await progressValue(page) < 1000, 'the run opened before it was cancelled');
      const focused = () => page.evaluate(() => document.activeElement.className);
      const focusBefore = await focused();
      await end.cancel(page);
      await eventually(async () => assert.deepEqual(await shown(page), before));
      assert.equal(await focused(), end.focus ?? focusBefore);
      await pause(100);
      assert.deepEqual(await page.evaluate(() => window.announced), [before.line]);
      // No slice comes after it: the run stays as it was.
      await pause(500);
      assert.deepEqual(await shown(page), before);
      assert.ok((await canvasPixels(page)).data.equals(picture.data), 'the picture changed');
      // Paused, and its frames after the shown one still there to step to.
      await page.keyboard.press('ArrowRight');
      await eventually(async () =>
        assert.match((await shown(page)).line, /^frame 31 .* seed 5 .*paused$/));
      assert.deepEqual(await notices(page), []);
      assert.deepEqual(complaints, []);
    });
  }

  test('left alone, opens at its last frame, paused, announced once', async () => {
    const {page, complaints} = await pausedRun();
    await dropLongRun(page, LONG_FRAMES, LONG_SEED);
    await page.waitForFunction(() => document.querySelector('progress').value > 0,
                               {timeout: 10000});
    await watchAnnouncer(page);
    const last = LONG_FRAMES - 1;
    await page.waitForFunction((f) => window.vemoPage.status.shown === f, {timeout: 120000},
                               last);
    const opened = await shown(page);
    assert.match(opened.line, new RegExp(`^frame ${last} .* seed ${LONG_SEED} .*paused$`));
    assert.deepEqual(opened.timeline, [String(last), String(last)]);
    assert.deepEqual([opened.statusLine, opened.progress, opened.cancel], [true, false, false]);
    await pause(100);
    assert.deepEqual(await page.evaluate(() => window.announced), [opened.line]);
    assert.deepEqual(complaints, []);
  });
});
