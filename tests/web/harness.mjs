// What every browser test of vemo.html needs: Debian's Chromium (or
// Firefox) started headless with a fresh profile, a tiny static server on 127.0.0.1, a page
// whose console is watched, the page's own frame counters, the canvas
// read back as pixels, and where vemo-sim's trace puts the balls.

import assert from 'node:assert/strict';
import {execFile} from 'node:child_process';
import {existsSync} from 'node:fs';
import {mkdtemp, readdir, readFile, rm} from 'node:fs/promises';
import {createServer} from 'node:http';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';
import {after, afterEach, before} from 'node:test';
import {promisify} from 'node:util';

import {PNG} from 'pngjs';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');

export const PAGE = process.env.VEMO_HTML || path.join(root, 'build/web/vemo.html');
export const SIM = process.env.VEMO_SIM || path.join(root, 'build/tools/vemo_sim/vemo-sim');
export const BENCH = process.env.VEMO_BENCH || path.join(root, 'build/bench/vemo-bench');
const CHROMIUM = process.env.VEMO_CHROMIUM || '/usr/bin/chromium';
const FIREFOX = process.env.VEMO_FIREFOX || '/usr/bin/firefox-esr';

// The browser the tests drive: Chromium, or with VEMO_BROWSER=firefox
// Debian's Firefox through WebDriver BiDi, a second, independent engine.
export const BROWSER = process.env.VEMO_BROWSER || 'chromium';
export const inFirefox = BROWSER === 'firefox';

export const run = promisify(execFile);

// Headless, and quiet on a machine with no network: without the last five
// flags Chromium keeps trying to reach its own services. `reducedMotion`:
// the reader's setting that asks for less motion, which Firefox takes only
// as a preference at its start.
export async function launchBrowser({reducedMotion = false} = {}) {
  const profile = await mkdtemp(path.join(tmpdir(), `vemo-${BROWSER}-`));
  const browser = inFirefox ?
    await puppeteer.launch({
      browser: 'firefox',
      executablePath: FIREFOX,
      headless: true,
      userDataDir: profile,
      extraPrefsFirefox: reducedMotion ? {'ui.prefersReducedMotion': 1} : {},
    }) :
    await puppeteer.launch({
      executablePath: CHROMIUM,
      headless: true,
      args: [
        '--no-sandbox', '--disable-gpu', `--user-data-dir=${profile}`, '--disable-quic',
        '--no-first-run', '--disable-background-networking', '--disable-component-update',
        '--disable-sync', ...(reducedMotion ? ['--force-prefers-reduced-motion'] : []),
      ],
    });
  return {
    browser,
    async close() {
      await browser.close();
      await rm(profile, {recursive: true, force: true});
    },
  };
}

// Serves the page, and nothing else, from 127.0.0.1 on a free port. With
// `isolated`, the page is cross-origin isolated, which gives performance.now()
// its fine resolution (5 µs rather than 100 µs) for measuring.
export async function servePage({isolated = false} = {}) {
  const html = await readFile(PAGE);
  const server = createServer((request, response) => {
    if (new URL(request.url, 'http://127.0.0.1').pathname !== '/vemo.html') {
      response.writeHead(404).end();
      return;
    }
    const headers = {'Content-Type': 'text/html; charset=utf-8'};
    if (isolated) {
      headers['Cross-Origin-Opener-Policy'] = 'same-origin';
      headers['Cross-Origin-Embedder-Policy'] = 'require-corp';
    }
    response.writeHead(200, headers).end(html);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: (query = '') => `http://127.0.0.1:${server.address().port}/vemo.html${query}`,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

// Chromium and the server for one test file: started before its first test,
// ended after its last. Read `chromium.browser` and `server.url()` in tests.
// `opened`: what a test opened (pages, or anything with close()), closed
// after it, whether it passed or not.
export function sharedBrowser(options = {}) {
  const shared = {chromium: null, server: null, opened: []};
  afterEach(async () => {
    for (const page of shared.opened) {
      await page.close();
    }
    shared.opened = [];
  });
  before(async () => {
    shared.chromium = await launchBrowser(options);
    shared.server = await servePage();
  });
  after(async () => {
    await shared.chromium?.close();
    await shared.server?.close();
  });
  return shared;
}

export const fileUrl = (query = '') => pathToFileURL(PAGE).href + query;

// Opens `url` in a new tab, collecting every console warning and error and
// every uncaught exception from the first script on.
// `phone`: 360 by 640 CSS pixels, touch, as a phone in portrait.
export async function openPage(browser, url, {deviceScaleFactor = 1, phone = false} = {}) {
  const page = await browser.newPage();
  await page.setViewport(phone ?
    {width: 360, height: 640, deviceScaleFactor, isMobile: true, hasTouch: true} :
    {width: 800, height: 600, deviceScaleFactor});
  const complaints = [];
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warn') {
      complaints.push(`${message.type()}: ${message.text()}`);
    }
  });
  page.on('pageerror', (error) => complaints.push(`uncaught: ${error.message}`));
  await page.goto(url, {waitUntil: 'load'});
  return {page, complaints};
}

// The one-line notices the page has shown, in order.
export const notices = (page) =>
  page.$$eval('.notices li', (items) => items.map((item) => item.textContent));

// The page's frame counters: frames painted and frames that stepped the
// world, whether it has stopped, and what the world held after stopping.
export function status(page) {
  return page.evaluate(() => {
    const {painted, stepped, stopped, ballsLeft} = window.vemoPage.status;
    return {painted, stepped, stopped, ballsLeft};
  });
}

export async function waitForFrames(page, {painted = 1, stepped = 0, timeout = 30000} = {}) {
  await page.waitForFunction(
      (p, s) => window.vemoPage && window.vemoPage.status.painted >= p &&
          window.vemoPage.status.stepped >= s,
      {timeout, polling: 'raf'}, painted, stepped);
}

export const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Runs `check` until its assertions pass, and returns what it returns. A
// test that reads what its input did waits for it with this: the browser
// may hand an event to the page after the call that dispatched it has
// returned (Chromium sends a cancelled touch without waiting for the page),
// and on a busy machine the page takes its time. Past `timeout` ms the last
// failure stands; anything but a failed assertion ends it at once.
export async function eventually(check, {timeout = 10000} = {}) {
  const end = Date.now() + timeout;
  for (;;) {
    try {
      return await check();
    } catch (error) {
      if (!(error instanceof assert.AssertionError) || Date.now() >= end) {
        throw error;
      }
    }
    await pause(20);
  }
}

// The canvas's own pixels, R, G, B, A, read losslessly through a PNG.
export async function canvasPixels(page) {
  const url = await page.$eval('canvas.client', (canvas) => canvas.toDataURL('image/png'));
  return PNG.sync.read(Buffer.from(url.slice(url.indexOf(',') + 1), 'base64'));
}

// The page as the screen shows it, R, G, B, A, and its screen pixels per CSS
// pixel (the screenshot's own, which need not be the page's density).
export async function screenPixels(page) {
  const png = PNG.sync.read(Buffer.from(await page.screenshot({type: 'png'})));
  const across = await page.evaluate(() => window.innerWidth);
  return {png, scale: png.width / across};
}

export async function readPng(file) {
  return PNG.sync.read(await readFile(file));
}

// The words of every shell, as shell/texts.h defines them: each text a run
// of string literals and earlier texts, joined as the compilers join them.
// The version comes from the header that the page's build generated.
export async function shellTexts() {
  const version = await readFile(path.join(path.dirname(PAGE), 'generated/vemo_version.h'), 'utf8');
  const header = await readFile(path.join(root, 'shell/texts.h'), 'utf8');
  const texts = {};
  for (const source of [version, header]) {
    for (const [, name, body] of source.matchAll(/^#define (VEMO_\w+) (.*)$/gm)) {
      const parts = body.trim().match(/"[^"]*"|\w+/g) ?? [];
      const words = parts.map((part) => (part.startsWith('"') ? part.slice(1, -1) : texts[part]));
      if (words.length > 0 && !words.includes(undefined)) {
        texts[name] = words.join('');
      }
    }
  }
  return texts;
}

// Holds `modifiers` down and presses `key` (as the keyboard's key value).
export async function chord(page, modifiers, key) {
  for (const modifier of modifiers) {
    await page.keyboard.down(modifier);
  }
  await page.keyboard.press(key);
  for (const modifier of [...modifiers].reverse()) {
    await page.keyboard.up(modifier);
  }
}

// axe-core's findings on the page as it is now: every rule of WCAG 2.2 A and
// AA and its best practices, and the size of what a finger presses.
export async function axeViolations(page) {
  await page.addScriptTag({path: path.join(here, 'node_modules/axe-core/axe.min.js')});
  return page.evaluate(async () => {
    const found = await window.axe.run(document, {rules: {'target-size': {enabled: true}}});
    return found.violations.map((rule) =>
      `${rule.id}: ${rule.nodes.map((node) => node.target.join(' ')).join(', ')}`);
  });
}

// The balls of frame `frame` of a run on a fixed frame clock, as vemo-sim's
// trace gives them: [x, y, vx, vy, radius] each, in the world's coordinates
// (the client area's centre, +x to the left and +y up). Its first line is
// the world before any step, so frame k's is line k + 1.
export async function ballsAt({seed, frameMs, frame, size = '384x341'}) {
  const {stdout} = await run(SIM, ['--seed', String(seed), '--frame-ms', String(frameMs),
                                   '--frames', String(frame + 1), '--size', size],
                             {maxBuffer: 1 << 26});
  const lines = stdout.trim().split('\n');
  assert.equal(lines.length, frame + 2, 'one trace line for the world and one a frame');
  return JSON.parse(lines.at(-1)).balls;
}

// Balls to take by hand, in the list's order: each `away` pixels or more
// from the centre, with room of `room` pixels to every wall, its centre on
// no other ball. Their places in the list and their centres.
export function looseBalls(balls, {width = 384, height = 341, away = 60, room = 40} = {}) {
  const loose = balls.flatMap(([x, y, , , r], index) =>
    Math.hypot(x, y) >= away && Math.abs(x) + r + room <= width / 2 &&
    Math.abs(y) + r + room <= height / 2 &&
    balls.every(([ox, oy, , , or], j) => j === index || Math.hypot(x - ox, y - oy) > or + 1) ?
      [{index, x, y}] : []);
  assert.ok(loose.length >= 2, 'fewer than two balls stand alone away from the centre');
  return loose;
}

// Where the world's point (x, y) is on the page, in CSS pixels: the frame
// draws it at (width / 2 - x, height / 2 - y) of the canvas's own pixels,
// which the page shows scaled.
export function pageAt(page, x, y) {
  return page.$eval('canvas.client', (canvas, wx, wy) => {
    const box = canvas.getBoundingClientRect();
    const scale = box.width / canvas.width;
    return {x: box.left + (Math.floor(canvas.width / 2) - wx) * scale,
            y: box.top + (Math.floor(canvas.height / 2) - wy) * scale};
  }, x, y);
}

// A page of `shared`'s browser whose downloads go to `folder`: in a browser
// context of its own, which both browsers' protocols can set so (Firefox's
// has no per-page way), closed after the test. `touch`: a touch screen as
// well as the mouse.
export async function openDownloading(shared, query, folder, {touch = false} = {}) {
  const context = await shared.chromium.browser.createBrowserContext(
      {downloadBehavior: {policy: 'allow', downloadPath: folder}});
  const page = await context.newPage();
  shared.opened.push({close: () => context.close()});
  await page.setViewport({width: 800, height: 600, hasTouch: touch});
  const complaints = [];
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warn') {
      complaints.push(`${message.type()}: ${message.text()}`);
    }
  });
  page.on('pageerror', (error) => complaints.push(`uncaught: ${error.message}`));
  await page.goto(shared.server.url(query), {waitUntil: 'load'});
  return {page, complaints};
}

// The download `name` in `folder`, once the browser has written it whole;
// `tries` looks, a tenth of a second apart.
export async function downloaded(folder, name, {tries = 100} = {}) {
  const file = path.join(folder, name);
  for (let i = 0; i < tries; ++i) {
    // Chromium and Firefox write a download under another name until it is whole.
    if (existsSync(file) &&
        !(await readdir(folder)).some((f) => f.endsWith('.crdownload') || f.endsWith('.part'))) {
      return file;
    }
    await pause(100);
  }
  throw new Error(`no download ${name} in ${await readdir(folder)}`);
}

// A run of `frames` frames at one a millisecond, seeded `seed`, with no
// checkpoints: made in the page, so that no long file need be written to
// disk, and dropped on the picture.
export const dropLongRun = (page, frames, seed) =>
  page.$eval('canvas.client', (canvas, count, seedOf) => {
    const lines = [`vemo-record 1 seed ${seedOf} size 384 341`];
    for (let frame = 0; frame < count; ++frame) {
      lines.push(String(frame));
    }
    const files = new DataTransfer();
    files.items.add(new File([lines.join('\n') + '\n'], 'long.vemorun'));
    canvas.dispatchEvent(new DragEvent('drop', {dataTransfer: files, bubbles: true,
                                                cancelable: true}));
  }, frames, seed);
