// The page's downloads of what a run measured and showed, with ?controls:
// Save numbers' CSV, the bytes vemo-sim writes of the run saved at the same
// frame (Save run's download, replayed); and Save clip's GIF from the clip
// mark (key I, shown on the timeline) to the frame shown, whose pictures and
// delays Pillow decodes to vemo-sim's pictures of those frames.

import assert from 'node:assert/strict';
import {existsSync} from 'node:fs';
import {mkdtemp, readFile, readdir, rm} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {after, before, describe, test} from 'node:test';

import {sharedBrowser, chord, eventually, notices, pause, run, SIM} from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const CHECK_CLIP = path.join(here, '../tools/check-clip.py');
const shared = sharedBrowser();
const RUN = '?seed=5&frame-ms=16&controls';

let scratch;
before(async () => {
  scratch = await mkdtemp(path.join(tmpdir(), 'vemo-saves-'));
});
after(() => rm(scratch, {recursive: true, force: true}));

// A page whose downloads go to a fresh folder, in a browser context of its
// own (Firefox's protocol sets downloads per context only).
async function openDownloading(query) {
  const folder = await mkdtemp(path.join(scratch, 'downloads-'));
  const context = await shared.chromium.browser.createBrowserContext(
      {downloadBehavior: {policy: 'allow', downloadPath: folder}});
  const page = await context.newPage();
  shared.opened.push({close: () => context.close()});
  await page.setViewport({width: 800, height: 600});
  const complaints = [];
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warn') {
      complaints.push(`${message.type()}: ${message.text()}`);
    }
  });
  page.on('pageerror', (error) => complaints.push(`uncaught: ${error.message}`));
  await page.goto(shared.server.url(query), {waitUntil: 'load'});
  return {page, complaints, folder};
}

// The file `name` once the browser has written it whole (both write a
// download under another name until then).
async function downloaded(folder, name, {tries = 100} = {}) {
  const file = path.join(folder, name);
  for (let i = 0; i < tries; ++i) {
    if (existsSync(file) &&
        !(await readdir(folder)).some((f) => f.endsWith('.crdownload') || f.endsWith('.part'))) {
      return file;
    }
    await pause(100);
  }
  throw new Error(`no download ${name} in ${await readdir(folder)}`);
}

const shown = (page) => page.evaluate(() => {
  const {line, shown, frames, paused} = window.vemoPage.status;
  return {line, shown, frames, paused};
});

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
  await page.$eval('.timeline', (range, f) => {
    range.value = String(f);
    range.dispatchEvent(new Event('input', {bubbles: true}));
  }, frame);
  await eventually(async () => assert.equal((await shown(page)).shown, frame));
  return stopped;
}

describe('Save numbers', () => {
  test('Ctrl+E and the button download the CSV of frames 0 to the one shown: vemo-sim\'s ' +
       'of the run saved there', async () => {
    const {page, complaints, folder} = await openDownloading(RUN);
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
