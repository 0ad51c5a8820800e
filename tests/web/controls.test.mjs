// The run in the user's hands on the page (?controls): pause, step forward
// and back, the timeline, by keys and by buttons, each shown picture
// vemo-sim's of the same frame; Save run as a download that vemo-sim
// replays to the same picture and that Open run reads back; bad files
// dropped on the picture refused in one notice while the run goes on;
// "Link to this frame"; the fixed record's hashes; and without ?controls,
// nothing of it.

import assert from 'node:assert/strict';
import {mkdtemp, readFile, readdir, rm, writeFile} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {after, before, describe, test} from 'node:test';

import {sharedBrowser, ballsAt, canvasPixels, chord, downloaded, eventually, inFirefox, looseBalls,
        notices, openDownloading, openPage, pageAt, pause, readPng, run, SIM, status,
        waitForFrames} from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const FIXED_RECORD = path.join(here, '../lib/runs/seed-5-frame-ms-16.txt');
const FIXED_HASHES = path.join(here, '../lib/runs/seed-5-frame-ms-16.hashes');
// Two pointers take, drag, throw and drop balls; its checkpoints are the
// hashes its frames must show.
const HANDS_RECORD = path.join(here, '../lib/runs/interaction-seed-5.vemorun');

const shared = sharedBrowser();
const RUN = '?seed=5&frame-ms=16&controls';

let scratch;
before(async () => {
  scratch = await mkdtemp(path.join(tmpdir(), 'vemo-controls-'));
});
after(() => rm(scratch, {recursive: true, force: true}));

async function open(query) {
  const {page, complaints} = await openPage(shared.chromium.browser, shared.server.url(query));
  shared.opened.push(page);
  return {page, complaints};
}

// What the page shows of the controlled run.
const shown = (page) => page.evaluate(() => {
  const {line, shown, frames, paused} = window.vemoPage.status;
  return {line, shown, frames, paused};
});

// What the page shows once `check` passes on it: the input a test just gave
// may not have reached the page yet.
const shownOnce = (page, check) => eventually(async () => {
  const state = await shown(page);
  check(state);
  return state;
});
const isPaused = (state) => assert.ok(state.paused, state.line);
const isRunning = (state) => assert.equal(state.paused, false, state.line);

async function waitForShown(page, frame, timeout = 30000) {
  await page.waitForFunction((f) => window.vemoPage && window.vemoPage.status.shown >= f,
                             {timeout, polling: 'raf'}, frame);
}

// vemo-sim's picture of frame k of seed 5 on the 16 ms frame clock (or of
// a record's last frame), once per frame.
const pictures = new Map();
async function simPicture(args) {
  const key = args.join(' ');
  if (!pictures.has(key)) {
    const png = path.join(scratch, `expected-${pictures.size}.png`);
    await run(SIM, [...args, '--png', png]);
    pictures.set(key, await readPng(png));
  }
  return pictures.get(key);
}
const frameArgs = (k) => ['--seed', '5', '--frame-ms', '16', '--frames', String(k + 1),
                          '--size', '384x341'];

async function assertPicture(page, args, what) {
  const expected = await simPicture(args);
  const actual = await canvasPixels(page);
  assert.equal(actual.width, expected.width);
  assert.equal(actual.height, expected.height);
  assert.ok(actual.data.equals(expected.data), `${what}: the canvas is not vemo-sim's picture`);
}

async function assertShowsFrame(page, k) {
  await shownOnce(page, (state) => {
    assert.equal(state.shown, k, state.line);
    assert.match(state.line, new RegExp(`^frame ${k} `));
  });
  await assertPicture(page, frameArgs(k), `frame ${k}`);
}

async function scrubTo(page, frame) {
  await page.$eval('.timeline', (range, f) => {
    range.value = String(f);
    range.dispatchEvent(new Event('input', {bubbles: true}));
  }, frame);
}

// The steps, by keys and by buttons alike.
const WAYS = [
  {
    name: 'keys',
    pause: (page) => page.keyboard.press(' '),
    forward: (page, i) => page.keyboard.press(i % 2 ? '.' : 'ArrowRight'),
    back: (page, i) => page.keyboard.press(i % 2 ? ',' : 'ArrowLeft'),
  },
  {
    name: 'buttons',
    pause: (page) => page.click('.pause-resume'),
    forward: (page) => page.click('.step-forward'),
    back: (page) => page.click('.step-back'),
  },
];

// A and T with the page's controls: the picture is vemo-sim's of the same
// frame with the same overlays, and the run (its hash) the one without them;
// N puts the frame's numbers at the end of the status line.
describe('overlays and numbers', () => {
  test('A and T draw vemo-sim\'s overlays, stepped on and back; N adds the numbers', async () => {
    const {page, complaints} = await open(RUN);
    await waitForShown(page, 10);
    await page.keyboard.press(' ');
    const paused = await shownOnce(page, isPaused);
    const hash = (line) => line.match(/hash ([0-9a-f]{16})/)[1];
    await page.keyboard.press('t');
    await page.keyboard.press('a');
    for (let i = 0; i < 6; ++i) {
      await page.keyboard.press('ArrowRight');
    }
    await page.keyboard.press('ArrowLeft');
    const k = paused.shown + 5;
    const state = await shownOnce(page, (seen) => assert.equal(seen.shown, k, seen.line));
    await assertPicture(page, [...frameArgs(k), '--arrows', '--trails'], `frame ${k} overlaid`);
    await page.keyboard.press('a');
    await assertPicture(page, [...frameArgs(k), '--trails'], `frame ${k} with trails`);
    await page.keyboard.press('t');
    await assertShowsFrame(page, k);
    assert.equal(hash((await shown(page)).line), hash(state.line));
    assert.doesNotMatch(state.line, / E /);
    await page.keyboard.press('n');
    const numbered = await shownOnce(page, (seen) => assert.match(seen.line, / {2}E -?[\d.]+ = K /));
    assert.equal(hash(numbered.line), hash(state.line));
    assert.deepEqual(complaints, []);
  });
});

describe('steps', () => {
  for (const way of WAYS) {
    test(`by ${way.name}: pause, 30 forward, 10 back, scrub, resume; each picture vemo-sim's`,
         async () => {
      const {page, complaints} = await open(RUN);
      await waitForShown(page, 20);
      await way.pause(page);
      const paused = await shownOnce(page, isPaused);
      assert.match(paused.line, /paused$/);
      await assertShowsFrame(page, paused.shown);

      for (let i = 0; i < 30; ++i) {
        await way.forward(page, i);
      }
      await assertShowsFrame(page, paused.shown + 30);
      assert.equal((await shown(page)).frames, paused.shown + 31);
      for (let i = 0; i < 10; ++i) {
        await way.back(page, i);
      }
      await assertShowsFrame(page, paused.shown + 20);
      // The timeline still holds the frames after the shown one.
      assert.equal((await shown(page)).frames, paused.shown + 31);
      assert.equal(await page.$eval('.timeline', (range) => Number(range.max)), paused.shown + 30);
      await scrubTo(page, 7);
      await assertShowsFrame(page, 7);
      await scrubTo(page, paused.shown + 25);
      await assertShowsFrame(page, paused.shown + 25);

      // Paused, nothing moves.
      await pause(300);
      assert.equal((await shown(page)).shown, paused.shown + 25);
      // Resumed, it runs on from the shown frame as a new branch.
      await way.pause(page);
      await shownOnce(page, isRunning);
      await waitForShown(page, paused.shown + 40);
      await way.pause(page);
      await assertShowsFrame(page, (await shownOnce(page, isPaused)).shown);
      assert.deepEqual(complaints, []);
    });
  }

  test('the speed, restart with the same seed and with a new one', async () => {
    const {page, complaints} = await open(RUN);
    await waitForShown(page, 5);
    await page.keyboard.press(' ');
    await shownOnce(page, isPaused);
    const speedOf = async () => (await shown(page)).line.match(/speed (\S+)/)[1];
    const choice = () => page.$eval('.speed', (select) => select.value);
    const speedIs = (name) => eventually(async () => {
      assert.equal(await speedOf(), name);
      assert.equal(await choice(), name);
    });
    await speedIs('1');
    await page.keyboard.press('-');
    await speedIs('1/2');
    await chord(page, ['Shift'], '+');
    await speedIs('1');
    await page.keyboard.press('+');
    await speedIs('2');
    await page.select('.speed', '1/4');
    await speedIs('1/4');
    assert.deepEqual(await page.$$eval('.speed option', (options) => options.map((o) => o.text)),
                     ['1/4', '1/2', '1', '2']);

    await chord(page, ['Shift'], 'R');
    let state = await shownOnce(page, ({shown: frame, line}) => {
      assert.equal(frame, 0, line);
      assert.match(line, / seed 5 /);
    });
    await page.keyboard.press(' ');  // running again
    await waitForShown(page, 3);
    await page.keyboard.press(' ');
    await page.keyboard.press('r');
    state = await shownOnce(page, ({line}) => {
      assert.match(line, /^frame 0 /);
      assert.doesNotMatch(line, / seed 5 /);
    });
    // The button: Shift+click restarts with the same seed, as Shift+R.
    const seed = state.line.match(/ seed \d+ /)[0];
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowRight');
    await shownOnce(page, ({shown: frame, line}) => assert.notEqual(frame, 0, line));
    await page.keyboard.down('Shift');
    await page.click('.restart');
    await page.keyboard.up('Shift');
    await shownOnce(page, ({line, frames}) => {
      assert.match(line, /^frame 0 /);
      assert.ok(line.includes(seed), line);
      assert.equal(frames, 1);
    });
    assert.deepEqual(complaints, []);
  });

  test('Space on a focused button, arrows on the focused timeline: one control each', async () => {
    const {page} = await open(RUN);
    await waitForShown(page, 5);
    await page.focus('.step-forward');
    await page.keyboard.press(' ');
    await shownOnce(page, isPaused);
    await page.keyboard.press(' ');
    await shownOnce(page, isRunning);
    await page.keyboard.press(' ');
    const second = await shownOnce(page, isPaused);
    await page.focus('.timeline');
    await page.keyboard.press('ArrowRight');
    await shownOnce(page, (state) => assert.equal(state.shown, second.shown + 1, state.line));
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('ArrowLeft');
    await assertShowsFrame(page, second.shown - 1);
  });

  test('paused, and past the frame limit, the page asks for no frames', async () => {
    const {page} = await open(RUN);
    await waitForShown(page, 5);
    await page.keyboard.press(' ');
    await shownOnce(page, isPaused);
    const before = await status(page);
    await pause(500);
    assert.equal((await status(page)).painted, before.painted);

    const limited = (await open('?seed=5&frame-ms=16&frames=12&controls')).page;
    await waitForShown(limited, 11);
    const atLimit = await status(limited);
    await pause(500);
    assert.equal((await status(limited)).painted, atLimit.painted);
    assert.equal((await shown(limited)).shown, 11);
    await assertShowsFrame(limited, 11);
  });
});

async function openByChooser(page, file, trigger) {
  const [chooser] = await Promise.all([page.waitForFileChooser({timeout: 5000}), trigger()]);
  await chooser.accept([file]);
}

describe('save and open', () => {
  test('Save run downloads the record up to the shown frame; vemo-sim replays it to the ' +
       'same picture; Open run shows it again', async () => {
    const folder = await mkdtemp(path.join(scratch, 'downloads-'));
    const {page, complaints} = await openDownloading(shared, RUN, folder);
    await waitForShown(page, 60);
    await page.keyboard.press(' ');
    const stopped = await shownOnce(page, isPaused);
    for (let i = 0; i < 15; ++i) {
      await page.keyboard.press('ArrowLeft');
    }
    const saved = await shownOnce(page, (state) =>
      assert.equal(state.shown, stopped.shown - 15, state.line));
    await chord(page, ['Control'], 's');
    const file = await downloaded(folder, 'vemo-run.vemorun');
    const lines = (await readFile(file, 'utf8')).trimEnd().split('\n');
    assert.equal(lines[0], 'vemo-record 2 seed 5 size 384 341');
    assert.deepEqual(lines.slice(1, -1),
                     Array.from({length: saved.shown + 1}, (_, k) => String(16 * k)));
    // Fewer than 600 frames: the one checkpoint is the last frame's.
    assert.match(lines.at(-1), new RegExp(`^check ${saved.shown} [0-9a-f]{16}$`));
    await assertPicture(page, ['--replay', file], 'the replay of the saved run');
    await assertShowsFrame(page, saved.shown);
    // The button saves too, and the run goes on untouched.
    await rm(file);
    await page.click('.save-run');
    await downloaded(folder, 'vemo-run.vemorun');
    assert.deepEqual(await shown(page), saved);

    // Opened on a fresh page on the real clock: the last frame, paused,
    // the same status line, the whole timeline. Its checkpoint verified on
    // the way: good news, at the end of the status line, and no notice.
    const other = (await open('?controls')).page;
    await waitForFrames(other, {painted: 5});
    await openByChooser(other, file, () => other.click('.open-run'));
    const agreed = `${saved.line}  vemo-run.vemorun: exact: 1 of 1 checkpoints agree`;
    await other.waitForFunction((line) => window.vemoPage.status.line === line, {}, agreed);
    assert.deepEqual(await shown(other), {...saved, line: agreed, frames: saved.shown + 1});
    assert.deepEqual(await notices(other), []);
    await assertPicture(other, ['--replay', file], 'the opened run');
    // Another frame shown is no longer the run as it was opened.
    await scrubTo(other, 10);
    await assertShowsFrame(other, 10);
    assert.doesNotMatch((await shown(other)).line, /agree/);
    // Ctrl+O asks for a file too, and says so again.
    await openByChooser(other, file, () => chord(other, ['Control'], 'o'));
    await other.waitForFunction((line) => window.vemoPage.status.line === line, {}, agreed);
    assert.deepEqual(await notices(other), []);
    assert.deepEqual(complaints, []);
  });

  test('the fixed record shows its hashes at frames 120 and 30', async () => {
    const hashes = Object.fromEntries((await readFile(FIXED_HASHES, 'utf8')).trim().split('\n')
                                          .map((line) => line.split(' ')));
    const {page, complaints} = await open('?controls');
    await waitForFrames(page, {painted: 5});
    await openByChooser(page, FIXED_RECORD, () => page.click('.open-run'));
    await page.waitForFunction(() => window.vemoPage.status.paused && window.vemoPage.status.shown === 120);
    assert.match((await shown(page)).line, new RegExp(`^frame 120 .* hash ${hashes[120]}  paused$`));
    await scrubTo(page, 30);
    assert.match((await shown(page)).line, new RegExp(`^frame 30 .* hash ${hashes[30]}  paused$`));
    await assertShowsFrame(page, 30);
    assert.deepEqual(complaints, []);
  });

  // Made in the page, so that no file of 64 MB need be written to disk.
  const BAD = [
    {name: 'empty.txt', problem: 'line 1: empty', make: () => ''},
    {name: 'cut.txt', problem: 'line 1: cut short', make: () => 'vemo-record 1 se'},
    {name: 'picture.png', problem: 'not text', make: () => '\x89PNG\r\n\x1a\n'},
    {name: 'version-3.txt', problem: 'another version',
     make: () => 'vemo-record 3 seed 5 size 10 10\n0\n'},
    {name: 'huge.txt', problem: 'larger than 64 MB', size: 64 * 1024 * 1024 + 1},
  ];
  for (const bad of BAD) {
    test(`${bad.name} dropped on the picture: one notice, and the run goes on`, async () => {
      const {page} = await open(RUN);
      await waitForShown(page, 10);
      await page.$eval('canvas.client', (canvas, name, text, size) => {
        const bytes = size ? new Uint8Array(size) : Uint8Array.from(text, (c) => c.charCodeAt(0));
        const files = new DataTransfer();
        files.items.add(new File([bytes], name));
        canvas.dispatchEvent(new DragEvent('drop', {dataTransfer: files, bubbles: true,
                                                    cancelable: true}));
      }, bad.name, bad.make ? bad.make() : '', bad.size || 0);
      await page.waitForSelector('.notices li');
      const lines = await notices(page);
      assert.equal(lines.length, 1);
      assert.match(lines[0], new RegExp(`^Cannot open ${bad.name.replace('.', '\\.')}: .*${bad.problem}`));
      const after = await shown(page);
      assert.equal(after.paused, false);
      await waitForShown(page, after.shown + 10);
      assert.match((await shown(page)).line, / seed 5 /);
      assert.equal((await notices(page)).length, 1);
    });
  }
});

// The pointer inputs of a saved record, each split into its words, the
// frame and the pointer as numbers, the places given in hex left out.
const savedInputs = (text) => text.split('\n').map((line) => line.split(' '))
    .filter((words) => ['grab', 'move', 'release', 'drop'].includes(words[0]))
    .map(([kind, frame, pointer, ball]) =>
      [kind, Number(frame), Number(pointer), ...(kind === 'grab' ? [Number(ball)] : [])]);

// The run paused, shown at frame 20 of the fixed clock, whenever it was
// paused: the balls standing alone there, by vemo-sim's trace.
const HAND_FRAME = 20;
async function pausedWithBalls(page) {
  await waitForShown(page, HAND_FRAME + 5);
  await page.keyboard.press(' ');
  await shownOnce(page, isPaused);
  await scrubTo(page, HAND_FRAME);
  await shownOnce(page, (state) => assert.equal(state.shown, HAND_FRAME, state.line));
  return looseBalls(await ballsAt({seed: 5, frameMs: 16, frame: HAND_FRAME}));
}

const holding = (line) => (line.match(/ {2}holding balls? ([\d, ]+?)(?: {2}paused)?$/) || [])[1];
// Waits until the status line says the run holds `balls` (a list of
// places, or undefined for none), and returns them.
const holds = (page, balls) =>
  shownOnce(page, ({line}) => assert.equal(holding(line), balls, line)).then(() => balls);

// Saves the run shown, checks that vemo-sim replays the record to the
// page's picture, which is not the untouched run's, and returns its inputs.
async function savedAndReplayed(page, folder) {
  const {shown: last} = await shown(page);
  await chord(page, ['Control'], 's');
  const file = await downloaded(folder, 'vemo-run.vemorun');
  await assertPicture(page, ['--replay', file], 'the replay of the run with balls taken');
  const untouched = await simPicture(frameArgs(last));
  assert.ok(!(await canvasPixels(page)).data.equals(untouched.data),
            'the balls taken left the picture as it was');
  return savedInputs(await readFile(file, 'utf8'));
}

describe('balls taken by hand', () => {
  test('the mouse: a ball dropped with Escape, another dragged over steps and thrown; the ' +
       'saved run has the inputs and vemo-sim replays it to the same picture', async () => {
    const folder = await mkdtemp(path.join(scratch, 'hand-'));
    const {page, complaints} = await openDownloading(shared, RUN, folder);
    const [second] = await pausedWithBalls(page);
    const frame = HAND_FRAME;
    const dropped = await pageAt(page, second.x, second.y);
    await page.mouse.move(dropped.x, dropped.y);
    await page.mouse.down();
    await holds(page, String(second.index));
    await page.keyboard.press('Escape');
    await holds(page, undefined);
    await page.mouse.up();

    // A pointer that dropped its ball takes another after the next step. The
    // ball stands alone, far from the dropped one, which one step cannot
    // have brought near it: it is where the trace has it. Its place in the
    // list may not be: the dropped ball stopped, the others fell past it.
    await page.keyboard.press('ArrowRight');
    const first = looseBalls(await ballsAt({seed: 5, frameMs: 16, frame: frame + 1}))
        .find((ball) => Math.hypot(ball.x - second.x, ball.y - second.y) > 100);
    const at = await pageAt(page, first.x, first.y);
    await page.mouse.move(at.x, at.y);
    await page.mouse.down();
    const taken = Number(holding((await shownOnce(page, ({line}) =>
      assert.match(holding(line) ?? '', /^\d+$/, line))).line));
    for (let i = 1; i <= 6; ++i) {
      await page.mouse.move(at.x + 5 * i, at.y - 3 * i, {steps: 2});
      await page.keyboard.press('ArrowRight');
    }
    await page.mouse.up();
    await holds(page, undefined);
    // Thrown, it flies on while the run does.
    await page.keyboard.press(' ');
    await waitForShown(page, frame + 30);
    await page.keyboard.press(' ');
    await shownOnce(page, isPaused);

    const moves = Array.from({length: 6}, (_, i) => ['move', frame + 2 + i, 0]);
    assert.deepEqual(await savedAndReplayed(page, folder), [
      ['grab', frame + 1, 0, second.index], ['drop', frame + 1, 0],
      ['grab', frame + 2, 0, taken], ...moves, ['release', frame + 8, 0],
    ]);
    assert.deepEqual(complaints, []);
  });

  test('without ?controls a drag over the balls takes none: the run is vemo-sim\'s, and the ' +
       'picture leaves touches to the browser', async () => {
    const {page, complaints} = await open('?seed=5&frame-ms=16&frames=90');
    await waitForFrames(page, {painted: 1});
    assert.equal(await page.$eval('canvas.client', (canvas) => getComputedStyle(canvas).touchAction),
                 'auto');
    // Across the picture at every height a ball could be.
    const box = await page.$eval('canvas.client', (canvas) => {
      const {left, top, width, height} = canvas.getBoundingClientRect();
      return {left, top, width, height};
    });
    for (let row = 1; row < 10; ++row) {
      const y = box.top + (box.height * row) / 10;
      await page.mouse.move(box.left + 2, y);
      await page.mouse.down();
      await page.mouse.move(box.left + box.width - 2, y, {steps: 8});
      await page.mouse.up();
    }
    await page.waitForFunction(() => window.vemoPage.status.stepped === 90, {polling: 'raf'});
    await assertPicture(page, frameArgs(89), 'the plain page after the drags');
    assert.deepEqual(complaints, []);
  });

  test('the fixed run with hands opens at its last checkpoint\'s hash, and scrubbed back ' +
       'shows the one before', async () => {
    const checks = (await readFile(HANDS_RECORD, 'utf8')).split('\n')
        .filter((line) => line.startsWith('check ')).map((line) => line.split(' ').slice(1));
    assert.ok(checks.length >= 2, 'the record has two checkpoints or more');
    const {page, complaints} = await open('?controls');
    await waitForFrames(page, {painted: 5});
    await openByChooser(page, HANDS_RECORD, () => page.click('.open-run'));
    const [last, lastHash] = checks.at(-1);
    await page.waitForFunction((f) => window.vemoPage.status.paused &&
                               window.vemoPage.status.shown === f, {}, Number(last));
    // Every checkpoint agrees: the status line says so, and no notice.
    const agreed =
        `interaction-seed-5.vemorun: exact: ${checks.length} of ${checks.length} checkpoints agree`;
    assert.equal((await shown(page)).line.match(/^frame (\d+) .* hash (\w+)  paused  (.*)$/)
                     ?.slice(1).join(' '), `${last} ${lastHash} ${agreed}`);
    assert.deepEqual(await notices(page), []);
    const [earlier, earlierHash] = checks.at(-2);
    await scrubTo(page, Number(earlier));
    await shownOnce(page, ({line}) =>
      assert.match(line, new RegExp(`^frame ${earlier} .* hash ${earlierHash}  paused$`)));
    assert.deepEqual(complaints, []);
  });

  test('two fingers each take a ball, as pointers 0 and 1; one lifted throws its ball, the ' +
       'other cancelled drops its', async (t) => {
    if (inFirefox) {
      t.skip('Firefox takes no touch input but through WebDriver BiDi, which has one finger ' +
             'at a time and no cancelled touch');
      return;
    }
    const folder = await mkdtemp(path.join(scratch, 'fingers-'));
    const {page, complaints} = await openDownloading(shared, RUN, folder, {touch: true});
    const [first, second] = await pausedWithBalls(page);
    const frame = HAND_FRAME;
    const a = await pageAt(page, first.x, first.y);
    const b = await pageAt(page, second.x, second.y);
    const cdp = await page.createCDPSession();
    // The fingers that went down, moved or up, as they are now.
    const touch = (type, ...fingers) => cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: fingers.map(({id, x, y}) => ({id, x, y})),
    });

    await touch('touchStart', {id: 1, ...a});
    await holds(page, String(first.index));
    await touch('touchStart', {id: 2, ...b});
    await holds(page, `${first.index}, ${second.index}`);
    for (let i = 1; i <= 4; ++i) {
      await touch('touchMove', {id: 1, x: a.x + 4 * i, y: a.y}, {id: 2, x: b.x, y: b.y - 4 * i});
      await page.keyboard.press('ArrowRight');
    }
    await touch('touchEnd', {id: 1, x: a.x + 16, y: a.y});
    await holds(page, String(second.index));
    await touch('touchCancel');
    await holds(page, undefined);
    for (let i = 0; i < 10; ++i) {
      await page.keyboard.press('ArrowRight');
    }

    const inputs = await savedAndReplayed(page, folder);
    assert.deepEqual(inputs.filter(([kind]) => kind !== 'move'), [
      ['grab', frame + 1, 0, first.index], ['grab', frame + 1, 1, second.index],
      ['release', frame + 5, 0], ['drop', frame + 5, 1],
    ]);
    for (const pointer of [0, 1]) {
      assert.deepEqual(inputs.filter(([kind, , p]) => kind === 'move' && p === pointer)
                           .map(([, f]) => f), [frame + 1, frame + 2, frame + 3, frame + 4]);
    }
    assert.deepEqual(complaints, []);
  });
});

describe('Link to this frame', () => {
  test('opens the page at exactly the frame shown', async () => {
    const {page} = await open(RUN);
    await waitForShown(page, 40);
    await page.keyboard.press(' ');
    const stopped = await shownOnce(page, isPaused);
    await page.keyboard.press('ArrowLeft');
    const here = await shownOnce(page, (state) =>
      assert.equal(state.shown, stopped.shown - 1, state.line));
    await page.click('.frame-link');
    const href = await eventually(async () => {
      const link = await page.$eval('.frame-url', ({hidden, href}) => ({hidden, href}));
      assert.equal(link.hidden, false);
      return link.href;
    });
    const url = new URL(href);
    assert.deepEqual([...url.searchParams],
                     [['seed', '5'], ['frame-ms', '16'], ['frames', String(here.shown + 1)],
                      ['controls', '']]);
    const linked = (await open(url.search)).page;
    await waitForShown(linked, here.shown);
    await pause(200);
    const there = await shown(linked);
    assert.equal(there.shown, here.shown);
    assert.equal(there.line.replace(/ \d+ fps.*/, ''), here.line.replace(/ \d+ fps.*/, ''));
    assert.equal(there.line.match(/hash \w+/)[0], here.line.match(/hash \w+/)[0]);
    await assertShowsFrame(linked, here.shown);
  });

  test('a run on the real clock has none; an opened record from it has none', async () => {
    const {page} = await open('?controls');
    await waitForShown(page, 3);
    assert.equal(await page.$eval('.frame-link', (button) => button.hidden), true);

    const record = path.join(scratch, 'real-clock.txt');
    await writeFile(record, 'vemo-record 1 seed 5 size 384 341\n0\n17\n33\n');
    const {page: fixed} = await open(RUN);
    await waitForShown(fixed, 3);
    await openByChooser(fixed, record, () => fixed.click('.open-run'));
    await fixed.waitForFunction(() => window.vemoPage.status.shown === 2 && window.vemoPage.status.paused);
    await fixed.click('.frame-link');
    await eventually(async () => assert.deepEqual(await notices(fixed),
        ["vemo: this frame has no link: the run shown did not step on this page's frame clock."]));
    assert.equal(await fixed.$eval('.frame-url', (link) => link.hidden), true);
  });
});

describe('the URL parameter', () => {
  for (const query of ['?controls', '?controls=', '?seed=5&controls&frame-ms=16']) {
    test(`${query} shows the controls`, async () => {
      const {page, complaints} = await open(query);
      await waitForShown(page, 2);
      assert.equal(await page.$eval('.controls', (element) => element.hidden), false);
      assert.match((await shown(page)).line, /^frame \d+ /);
      assert.deepEqual(complaints, []);
    });
  }

  test('?controls=1 is ignored with a notice, as any value', async () => {
    const {page} = await open('?controls=1');
    await waitForFrames(page, {painted: 3});
    assert.deepEqual(await notices(page),
                     ['vemo: ignored the URL parameter controls: it takes no value.']);
    assert.equal(await page.$eval('.controls', (element) => element.hidden), true);
  });

  test('without it the page has no controls and the keys do nothing', async () => {
    const folder = await mkdtemp(path.join(scratch, 'no-downloads-'));
    const {page, complaints} = await openDownloading(shared, '?seed=5&frame-ms=16', folder);
    await waitForFrames(page, {stepped: 5});
    assert.equal(await page.$eval('.controls', (element) => element.hidden), true);
    assert.equal(await page.$eval('.controls', (element) => element.offsetHeight), 0);
    for (const key of [' ', 'ArrowLeft', 'ArrowRight', ',', '.', '-', '+', 'r']) {
      const {stepped} = await status(page);
      await page.keyboard.press(key);
      await waitForFrames(page, {stepped: stepped + 2, timeout: 5000});
    }
    await chord(page, ['Shift'], 'R');
    await chord(page, ['Control'], 's');
    const {stepped} = await status(page);
    await waitForFrames(page, {stepped: stepped + 10, timeout: 5000});
    assert.deepEqual(await readdir(folder), []);
    assert.deepEqual(complaints, []);
  });
});
