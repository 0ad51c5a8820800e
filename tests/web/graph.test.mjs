// The energy graph on the page (?controls, key G or the Graph button): a
// strip under the picture, as wide and at the same scale, in the graph's
// three colours; a press or a drag on it shows the frame its column stands
// for, as the timeline does; its legend is page text with each line's
// colour; axe-core finds nothing with it shown; and on a phone the graph,
// its legend and the numbers fit the 360-px screen with the rest.

import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {PNG} from 'pngjs';

import {axeViolations, eventually, openPage, sharedBrowser, shellTexts} from './harness.mjs';

const shared = sharedBrowser();
const RUN = '?seed=5&frame-ms=16&controls';
// The strip's colours (shell/graph_strip.h), as the canvas gives them.
const KINETIC = [224, 96, 0];
const POTENTIAL = [0, 96, 224];
const ENERGY = [0, 0, 0];
const MOMENTUM_X = [160, 0, 160];
const MOMENTUM_Y = [0, 144, 112];
const CURSOR = [224, 0, 32];

async function open(options = {}) {
  const {page, complaints} = await openPage(shared.chromium.browser, shared.server.url(RUN),
                                            options);
  shared.opened.push(page);
  return {page, complaints};
}

const shown = (page) => page.evaluate(() => window.vemoPage.status.shown);

// Runs past frame `frame`, pauses, and shows it.
async function pausedAt(page, frame) {
  await page.waitForFunction((f) => window.vemoPage && window.vemoPage.status.shown >= f,
                             {timeout: 30000, polling: 'raf'}, frame);
  await page.keyboard.press(' ');
  await page.waitForFunction(() => window.vemoPage.status.paused);
  await page.$eval('.timeline', (range, f) => {
    range.value = String(f);
    range.dispatchEvent(new Event('input', {bubbles: true}));
  }, frame);
  await eventually(async () => assert.equal(await shown(page), frame));
}

// What the page shows of the graph: whether it is there, the button's
// state, the strip's size in its own and in CSS pixels beside the
// picture's, the legend's words and colours, and how many of the strip's
// pixels are in each of its colours.
const graphShown = (page) => page.evaluate(() => {
  const graph = document.querySelector('.graph');
  const strip = graph.querySelector('canvas');
  const picture = document.querySelector('canvas.client').getBoundingClientRect();
  const box = strip.getBoundingClientRect();
  return {
    visible: !graph.hidden && box.height > 0,
    pressed: document.querySelector('.show-graph').getAttribute('aria-pressed'),
    size: [strip.width, strip.height],
    left: box.left - picture.left, top: box.top - picture.bottom,
    scale: [box.width / strip.width, picture.width / 384,
            box.height / strip.height, picture.height / 341],
    legend: [...graph.querySelectorAll('li')].map((line) =>
      [line.textContent, getComputedStyle(line, '::before').backgroundColor]),
  };
});

// How many of the strip's pixels are in each colour, read losslessly
// through a PNG (as the picture's are).
async function stripColours(page) {
  const url = await page.$eval('.graph-strip', (strip) => strip.toDataURL('image/png'));
  const {data} = PNG.sync.read(Buffer.from(url.slice(url.indexOf(',') + 1), 'base64'));
  const counts = {};
  for (let i = 0; i < data.length; i += 4) {
    const key = `${data[i]},${data[i + 1]},${data[i + 2]}`;
    counts[key] = (counts[key] || 0) + 1;
  }
  return counts;
}

// Presses the strip at column `x` of its own pixels, and drags to `to`.
async function pressStrip(page, x, to = null) {
  const box = await page.$eval('.graph-strip', (strip) => {
    const {left, top, width, height} = strip.getBoundingClientRect();
    return {left, top, width, height, pixels: strip.width};
  });
  // A quarter into the column: Firefox rounds the pointer to whole CSS
  // pixels, which at one CSS pixel a column could reach the next one.
  const at = (column) => box.left + (column + 0.25) * box.width / box.pixels;
  await page.mouse.move(at(x), box.top + box.height / 2);
  await page.mouse.down();
  if (to !== null) {
    await page.mouse.move(at(to), box.top + box.height / 2, {steps: 4});
  }
  await page.mouse.up();
}

describe('the graph', () => {
  test('G and the button show and hide it under the picture; its legend is the words and ' +
       'colours of its lines', async () => {
    const {page, complaints} = await open();
    const texts = await shellTexts();
    await pausedAt(page, 60);
    assert.equal((await graphShown(page)).visible, false);
    await page.keyboard.press('g');
    const graph = await eventually(async () => {
      const now = await graphShown(page);
      assert.equal(now.visible, true);
      return now;
    });
    assert.equal(graph.pressed, 'true');
    assert.deepEqual(graph.size, [384, 64]);
    assert.deepEqual([graph.left, graph.top], [0, 0]);
    assert.deepEqual(graph.scale, [graph.scale[1], graph.scale[1], graph.scale[1],
                                   graph.scale[1]]);
    const css = ([r, g, b]) => `rgb(${r}, ${g}, ${b})`;
    assert.deepEqual(graph.legend, [[texts.VEMO_LEGEND_KINETIC, css(KINETIC)],
                                    [texts.VEMO_LEGEND_POTENTIAL, css(POTENTIAL)],
                                    [texts.VEMO_LEGEND_ENERGY, css(ENERGY)],
                                    [texts.VEMO_LEGEND_MOMENTUM_X, css(MOMENTUM_X)],
                                    [texts.VEMO_LEGEND_MOMENTUM_Y, css(MOMENTUM_Y)],
                                    [texts.VEMO_LEGEND_CURSOR, css(CURSOR)]]);
    // Every line is drawn, on white, the energy's (drawn last) in every
    // column of the 61 frames or more but the cursor's, which is one line
    // across the whole strip at frame 60.
    const counts = await stripColours(page);
    for (const colour of [KINETIC, POTENTIAL, MOMENTUM_X, MOMENTUM_Y]) {
      assert.ok(counts[colour.join(',')] > 0, `no pixel of ${colour}`);
    }
    assert.ok(counts[ENERGY.join(',')] >= 60, 'too few pixels of the energy');
    assert.equal(counts[CURSOR.join(',')], 64, 'the cursor is not one line across the strip');
    assert.ok(counts['255,255,255'] > 0);
    // The numbers come with it.
    assert.match(await page.evaluate(() => window.vemoPage.status.line), / E [-\d.]+ = K /);
    assert.deepEqual(await axeViolations(page), []);

    await page.click('.show-graph');
    await eventually(async () => assert.equal((await graphShown(page)).visible, false));
    assert.equal((await graphShown(page)).pressed, 'false');
    await page.keyboard.press('g');
    await eventually(async () => assert.equal((await graphShown(page)).visible, true));
    assert.deepEqual(complaints, []);
  });

  test('a press shows the frame of its column, a drag follows it, past the last frame the ' +
       'last', async () => {
    const {page, complaints} = await open();
    await pausedAt(page, 60);
    await page.keyboard.press('g');
    await eventually(async () => assert.equal((await graphShown(page)).visible, true));
    // Fewer frames than columns: column x is frame x.
    await pressStrip(page, 20);
    await eventually(async () => assert.equal(await shown(page), 20));
    assert.equal(await page.$eval('.timeline', (range) => range.value), '20');
    await pressStrip(page, 10, 45);
    await eventually(async () => assert.equal(await shown(page), 45));
    const last = await page.evaluate(() => window.vemoPage.status.frames - 1);
    await pressStrip(page, 300);
    await eventually(async () => assert.equal(await shown(page), last));
    assert.equal(await page.evaluate(() => window.vemoPage.status.paused), true);
    assert.deepEqual(complaints, []);
  });

  test('?graph starts the page with the controls and the graph shown', async () => {
    const {page, complaints} = await openPage(shared.chromium.browser,
                                              shared.server.url('?seed=5&frame-ms=16&graph'));
    shared.opened.push(page);
    await page.waitForFunction(() => window.vemoPage && window.vemoPage.status.shown >= 10,
                               {timeout: 30000, polling: 'raf'});
    const graph = await graphShown(page);
    assert.equal(graph.visible, true);
    assert.equal(graph.pressed, 'true');
    assert.ok((await stripColours(page))[KINETIC.join(',')] > 0, 'the strip draws no graph');
    assert.deepEqual(complaints, []);
  });

  test('on a phone, the graph, its legend and the numbers fit the 360-px screen', async () => {
    const {page, complaints} = await open({phone: true, deviceScaleFactor: 2});
    await pausedAt(page, 30);
    await page.keyboard.press('g');
    await eventually(async () => assert.equal((await graphShown(page)).visible, true));
    const fits = await page.evaluate(() => {
      const right = (selector) => document.querySelector(selector).getBoundingClientRect().right;
      return {sideways: document.documentElement.scrollWidth -
                  document.documentElement.clientWidth,
              strip: right('.graph-strip') <= 360, legend: right('.legend') <= 360,
              status: right('.status') <= 360};
    });
    assert.deepEqual(fits, {sideways: 0, strip: true, legend: true, status: true});
    assert.deepEqual(complaints, []);
  });
});
