// The page's downloads of what a run measured and showed, with ?controls:
// Save numbers' CSV, the bytes vemo-sim writes of the run saved at the same
// frame (Save run's download, replayed); and Save clip's GIF from the clip
// mark (key I, shown on the timeline) to the frame shown, whose pictures and
// delays Pillow decodes to vemo-sim's pictures of those frames.

import assert from 'node:assert/strict';
import {mkdtemp, readFile, readdir, rm} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {after, before, describe, test} from 'node:test';

import {sharedBrowser, chord, downloaded, dropLongRun, eventually, notices, openDownloading, pause,
        run, SIM} from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const CHECK_CLIP = path.join(here, '../tools/check-clip.py');
const shared = sharedBrowser();
const RUN = '?seed=5&frame-ms=16&controls';

let scratch;
before(async () => {
  scratch = await mkdtemp(path.join(tmpdir(), 'vemo-saves-'));
});
after(() => rm(scratch, {recursive: true, force: true}));

// A page whose downloads go to a fresh folder.
async function openFolder(query) {
  const folder = await mkdtemp(path.join(scratch, 'downloads-'));
  return {...await openDownloading(shared, query, folder), folder};
}

const shown = (page) => page.evaluate(() => {
  const {line, shown, frames, paused} = window.vemoPage.status;
  return {line, shown, frames, paused};
});

async function scrubTo(page, frame) {
  await page.$eval('.timeline', (range, f) => {
    range.value = String(f);
    range.dispatchEvent(new Event('input', {bubbles: true}));
  }, frame);
  await eventually(async () => assert.equal((await shown(page)).shown, frame));
}

// Runs to frame `frame` or past it, pauses, and steps back to it exactly.
async function pausedAt(page, frame) {
  await page.waitForFunction((f) => window.vemoPage && window.vemoPage.status.shown >= f,
                             {timeout: 30000, polling: 'raf'}, frame + 3);
  await page.keyboard.press(' ');
  const stopped = await eventually(async () => {
    const state = await shown(page);
    assert.ok(state.paused, state.line);
    return state;
  });
  await scrubTo(page, frame);
  return stopped;
}

describe('Save numbers', () => {
  test('Ctrl+E and the button download the CSV of frames 0 to the one shown: vemo-sim\'s ' +
       'of the run saved there', async () => {
    const {page, complaints, folder} = await openFolder(RUN);
    const frame = 37;
    await pausedAt(page, frame);
    await chord(page, ['Control'], 'e');
    const csv = await readFile(await downloaded(folder, 'vemo-numbers.csv'), 'utf8');
    await chord(page, ['Control'], 's');
    const saved = await downloaded(folder, 'vemo-run.vemorun');
    const expected = path.join(scratch, 'expected.csv');
    await run(SIM, ['--replay', saved, '--csv', expected]);
    assert.equal(csv, await readFile(expected, 'utf8'));
    // Worked out here, not read from either: a row a frame, on the 16 ms clock.
    const rows = csv.trimEnd().split('\n');
    assert.equal(rows[0], 'frame,ms,kinetic,potential,energy,momentum_x,momentum_y');
    assert.deepEqual(rows.slice(1).map((row) => row.split(',').slice(0, 2).join(',')),
                     Array.from({length: frame + 1}, (_, k) => `${k},${16 * k}`));
    // The button, a frame later: one row more, the run as it was.
    await page.keyboard.press('ArrowRight');
    await eventually(async () => assert.equal((await shown(page)).shown, frame + 1));
    await rm(path.join(folder, 'vemo-numbers.csv'));
    await page.click('.save-numbers');
    const later = await readFile(await downloaded(folder, 'vemo-numbers.csv'), 'utf8');
    assert.ok(later.startsWith(csv), 'the CSV a frame later does not begin with the first');
    assert.equal(later.trimEnd().split('\n').length, frame + 3);
    assert.deepEqual(await notices(page), []);
    assert.deepEqual(complaints, []);
  });
});

// vemo-sim's clip of frames `first` to `last` of a saved run: the same
// clip writer over the same giflib, so the same bytes.
async function simClip(record, first, last) {
  const gif = path.join(scratch, `sim-${first}-${last}.gif`);
  await run(SIM, ['--replay', record, '--gif', gif, '--from', String(first), '--to', String(last)]);
  return readFile(gif);
}

const markShown = (page) => page.$eval('.clip-mark', (mark) =>
  mark.hidden ? null : Number(getComputedStyle(mark).getPropertyValue('--at')));

describe('Save clip', () => {
  test('I marks the frame shown on the timeline; Ctrl+G and the button download the GIF from ' +
       'the mark to the frame shown: vemo-sim\'s pictures and delays, and its bytes', async () => {
    const {page, complaints, folder} = await openFolder(RUN);
    const last = 70;
    await pausedAt(page, last);
    await scrubTo(page, 30);
    assert.equal(await markShown(page), null);
    await page.keyboard.press('i');
    await eventually(async () => assert.match((await shown(page)).line, /clip from frame 30/));
    await scrubTo(page, last);
    const state = await eventually(async () => {
      const now = await shown(page);
      assert.equal(now.shown, last);
      return now;
    });
    // The mark stands where frame 30 is on the timeline, which ends past
    // frame 70.
    assert.ok(Math.abs(await markShown(page) - 30 / (state.frames - 1)) < 1e-9);
    await chord(page, ['Control'], 'g');
    const clip = await downloaded(folder, 'vemo-clip.gif');
    await chord(page, ['Control'], 's');
    const record = await downloaded(folder, 'vemo-run.vemorun');
    await run('/usr/bin/python3', [CHECK_CLIP, SIM, '--clip', clip, record, '30', String(last)]);
    assert.ok((await readFile(clip)).equals(await simClip(record, 30, last)),
              'the clip is not vemo-sim\'s bytes');

    // The buttons: the mark cleared, the clip from frame 0.
    await page.click('.mark-clip');
    await eventually(async () => assert.doesNotMatch((await shown(page)).line, /clip from/));
    assert.equal(await markShown(page), null);
    await rm(clip);
    await page.click('.save-clip');
    const whole = await downloaded(folder, 'vemo-clip.gif');
    assert.ok((await readFile(whole)).equals(await simClip(record, 0, last)),
              'the clip from frame 0 is not vemo-sim\'s bytes');
    assert.deepEqual(await shown(page), {...state, line: (await shown(page)).line});
    assert.deepEqual(await notices(page), []);
    assert.deepEqual(complaints, []);
  });

  test('a mark after the frame shown: one notice, and no clip', async () => {
    const {page, folder} = await openFolder(RUN);
    await pausedAt(page, 20);
    await page.keyboard.press('i');
    await page.keyboard.press('ArrowLeft');
    await eventually(async () => assert.equal((await shown(page)).shown, 19));
    await chord(page, ['Control'], 'g');
    await eventually(async () => assert.deepEqual(await notices(page), [
      'Cannot save a clip: it starts at frame 20, after the frame shown, 19']));
    await pause(300);
    assert.deepEqual(await readdir(folder), []);
  });

  // A minute of run at a frame a millisecond, opened from a file dropped on
  // the picture: its clip of 3,001 pictures takes seconds to write.
  const LONG_FRAMES = 60000;
  const progress = (page) => page.evaluate(() => ({
    shown: document.querySelector('.window').classList.contains('opening'),
    value: document.querySelector('progress').value,
    label: document.querySelector('progress').getAttribute('aria-label'),
  }));
  const ENDS = [
    {name: 'Cancel', cancel: (page) => page.click('.cancel-open')},
    {name: 'Escape', cancel: (page) => page.keyboard.press('Escape')},
  ];
  for (const end of ENDS) {
    test(`a long clip shows its progress after half a second; ${end.name} leaves no download, ` +
         'and left alone it is vemo-sim\'s', async () => {
      const {page, complaints, folder} = await openFolder(RUN);
      await pausedAt(page, 5);
      await dropLongRun(page, LONG_FRAMES, 7);
      await page.waitForFunction((f) => window.vemoPage.status.shown === f, {timeout: 60000},
                                 LONG_FRAMES - 1);
      await eventually(async () => assert.equal((await progress(page)).shown, false));
      const started = Date.now();
      await chord(page, ['Control'], 'g');
      await page.waitForFunction(() => document.querySelector('.window').classList
          .contains('opening'), {timeout: 10000});
      assert.ok(Date.now() - started >= 450, 'the progress came before half a second');
      const first = await progress(page);
      assert.equal(first.label, 'Saving the clip');
      await page.waitForFunction((was) => document.querySelector('progress').value > was,
                                 {timeout: 10000}, first.value);
      assert.ok((await progress(page)).value < 1000, 'the clip was written before the cancel');
      await end.cancel(page);
      await eventually(async () => assert.equal((await progress(page)).shown, false));
      assert.equal((await progress(page)).label, 'Opening the run');
      await pause(500);
      assert.deepEqual(await readdir(folder), []);

      // Again, left alone: vemo-sim's clip of the saved run, byte for byte.
      await chord(page, ['Control'], 'g');
      const clip = await downloaded(folder, 'vemo-clip.gif', {tries: 1200});
      assert.equal((await progress(page)).shown, false);
      await chord(page, ['Control'], 's');
      const record = await downloaded(folder, 'vemo-run.vemorun');
      assert.ok((await readFile(clip)).equals(await simClip(record, 0, LONG_FRAMES - 1)),
                'the long clip is not vemo-sim\'s bytes');
      assert.deepEqual(await notices(page), []);
      assert.deepEqual(complaints, []);
    });
  }
});
