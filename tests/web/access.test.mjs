// The page for everyone who cannot see it or use a mouse: axe-core finds
// nothing, with and without the controls, menus and boxes open; every
// control is reached with Tab, shows where the focus is and works with
// Enter; the status line is announced when a control acts or the run stops,
// never as frames go by; and a reader who asked for less motion gets the run
// paused, its controls shown.

import assert from 'node:assert/strict';
import {after, describe, test} from 'node:test';

import {axeViolations, eventually, launchBrowser, openPage, pause, servePage, sharedBrowser,
        status, waitForFrames} from './harness.mjs';

const shared = sharedBrowser();

async function open(query) {
  const {page, complaints} = await openPage(shared.chromium.browser, shared.server.url(query));
  shared.opened.push(page);
  await waitForFrames(page, {painted: 3});
  return {page, complaints};
}

// Waits until the run shown is paused, and returns its status.
const paused = (page) => eventually(async () => {
  const state = await page.evaluate(() => ({...window.vemoPage.status}));
  assert.ok(state.paused, state.line);
  return state;
});

describe('axe-core finds nothing', () => {
  const STATES = [
    {name: 'the page as it opens', query: ''},
    {name: 'a menu open', query: '', then: (page) => page.click('.menu-title')},
    {name: 'the About box', query: '', then: (page) => page.evaluate(() =>
      document.querySelector('[data-command="about"]').click())},
    {name: 'the help', query: '', then: (page) => page.evaluate(() =>
      document.querySelector('[data-command="help"]').click())},
    {name: 'with ?controls', query: '?seed=5&frame-ms=16&controls'},
    {name: 'with ?controls, paused and linked', query: '?seed=5&frame-ms=16&controls',
     then: async (page) => {
       await page.keyboard.press(' ');
       await paused(page);
       await page.click('.frame-link');
       await page.waitForSelector('.frame-url:not([hidden])');
     }},
    {name: 'after File, Show controls', query: '', then: (page) => page.evaluate(() =>
      document.querySelector('[data-command="controls"]').click())},
    {name: 'after File, Exit', query: '', then: (page) => page.evaluate(() =>
      document.querySelector('[data-command="exit"]').click())},
  ];
  for (const state of STATES) {
    test(state.name, async () => {
      const {page, complaints} = await open(state.query);
      await state.then?.(page);
      assert.deepEqual(await axeViolations(page), []);
      assert.deepEqual(complaints, []);
    });
  }
});

// Tab from the start of the page, around once: the elements focused.
async function tabAround(page) {
  const reached = [];
  await page.evaluate(() => document.activeElement?.blur());
  for (let i = 0; i < 30; ++i) {
    await page.keyboard.press('Tab');
    const focused = await page.evaluate(() => {
      const element = document.activeElement;
      if (!element || element === document.body || 'tabbed' in element.dataset) {
        return null;
      }
      element.dataset.tabbed = '';
      const style = getComputedStyle(element);
      return {
        what: element.className || element.getAttribute('data-command') || element.tagName,
        ring: style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2,
      };
    });
    if (focused === null) {
      break;
    }
    reached.push(focused);
  }
  return reached;
}

test('with controls, Tab reaches every control, each with a visible ring', async () => {
  const {page} = await open('?seed=5&frame-ms=16&controls');
  await page.keyboard.press(' ');
  await paused(page);
  const reached = await tabAround(page);
  assert.deepEqual(reached.map((each) => each.what), [
    'menu-title', 'menu-title', 'pause-resume', 'step-back', 'step-forward', 'restart', 'speed',
    'timeline', 'save-run', 'open-run', 'mark-clip', 'save-clip', 'save-numbers', 'show-graph',
    'frame-link',
  ]);
  assert.deepEqual(reached.filter((each) => !each.ring).map((each) => each.what), []);
});

describe('each control works from the keyboard: focused, then Enter (or the arrows)', () => {
  const shown = (page) => page.evaluate(() => {
    const {shown, paused, line} = window.vemoPage.status;
    return {shown, paused, speed: line.match(/speed (\S+)/)[1], seed: line.match(/seed (\d+)/)[1],
            link: !document.querySelector('.frame-url').hidden};
  });
  const CASES = [
    {control: '.pause-resume', key: 'Enter', expect: (was, is) => is.paused !== was.paused},
    {control: '.step-forward', key: 'Enter', expect: (was, is) => is.shown === was.shown + 1},
    {control: '.step-back', key: 'Enter', expect: (was, is) => is.shown === was.shown - 1},
    {control: '.restart', key: 'Enter', expect: (was, is) => is.shown === 0 && is.seed !== was.seed},
    {control: '.speed', key: 'ArrowUp', expect: (was, is) => is.speed === '1/2'},
    {control: '.timeline', key: 'ArrowRight', expect: (was, is) => is.shown === was.shown + 1},
    {control: '.frame-link', key: 'Enter', expect: (was, is) => is.link},
  ];
  for (const c of CASES) {
    test(`${c.control}: ${c.key}`, async () => {
      const {page} = await open('?seed=5&frame-ms=16&controls');
      await page.keyboard.press(' ');
      const stopped = await paused(page);
      await page.keyboard.press('ArrowRight');
      await page.keyboard.press('ArrowRight');
      const was = await eventually(async () => {
        const state = await shown(page);
        assert.equal(state.shown, stopped.shown + 2);
        return state;
      });
      await page.focus(c.control);
      await page.keyboard.press(c.key);
      await eventually(async () => {
        const is = await shown(page);
        assert.ok(c.expect(was, is), `${JSON.stringify(was)} then ${JSON.stringify(is)}`);
      });
    });
  }
});

describe('what a screen reader is told', () => {
  // Every change of the region's text from now on, by a watcher in the page.
  const watchAnnouncer = (page) => page.evaluate(() => {
    window.announced = [];
    new MutationObserver(() => window.announced.push(
        document.querySelector('.announcer').textContent))
        .observe(document.querySelector('.announcer'),
                 {childList: true, characterData: true, subtree: true});
  });
  const announced = async (page) => {
    await pause(50);  // the observer's records are delivered after the change
    return page.evaluate(() => window.announced);
  };

  test('running, nothing; a control, its state once; the status line itself is not live',
       async () => {
    const {page} = await open('?seed=5&frame-ms=16&controls');
    assert.equal(await page.$eval('.status', (line) => line.closest('[aria-live]')), null);
    assert.equal(await page.$eval('.announcer', (region) => region.getAttribute('role')),
                 'status');
    await watchAnnouncer(page);
    const before = await status(page);
    await waitForFrames(page, {stepped: before.stepped + 60});
    assert.deepEqual(await announced(page), [], 'announced while the frames went by');
    await page.keyboard.press(' ');
    const {line} = await paused(page);
    assert.match(line, /paused$/);
    assert.deepEqual(await announced(page), [line]);
    await page.click('.step-forward');
    await eventually(async () => assert.equal((await announced(page)).length, 2));
  });

  test('the run stopping at its frame limit, once', async () => {
    const {page} = await open('?seed=5&frame-ms=16&frames=90&controls');
    await watchAnnouncer(page);
    await page.waitForFunction(() => window.vemoPage.status.shown === 89);
    await page.waitForFunction(() => window.announced.length > 0, {timeout: 5000});
    await pause(1000);
    const line = await page.evaluate(() => window.vemoPage.status.line);
    assert.match(line, /^frame 89 /);
    assert.deepEqual(await announced(page), [line]);
  });

  test('File, Exit: that vemo has stopped', async () => {
    const {page} = await open('');
    await watchAnnouncer(page);
    await page.evaluate(() => document.querySelector('[data-command="exit"]').click());
    const words = await page.$eval('p.stopped', (message) => message.textContent);
    assert.deepEqual(await announced(page), [words]);
  });
});

describe('a reader who asked for less motion', () => {
  let still;
  let server;
  after(async () => {
    await still?.close();
    await server?.close();
  });
  const QUERIES = ['', '?seed=5&frame-ms=16', '?seed=5&frame-ms=16&controls'];
  for (const query of QUERIES) {
    test(`gets the run paused at its first frame, its controls shown: ${query || '(none)'}`,
         async () => {
      still ??= await launchBrowser({reducedMotion: true});
      server ??= await servePage();
      const {page, complaints} = await openPage(still.browser, server.url(query));
      shared.opened.push(page);
      await page.waitForFunction(() => window.vemoPage.status.paused, {timeout: 10000});
      const state = await page.evaluate(() => ({
        reduce: matchMedia('(prefers-reduced-motion: reduce)').matches,
        controls: !document.querySelector('.controls').hidden,
        line: window.vemoPage.status.line,
        painted: window.vemoPage.status.painted,
      }));
      assert.equal(state.reduce, true);
      assert.equal(state.controls, true);
      assert.match(state.line, /^frame [01] .* paused$/);
      await pause(300);
      assert.equal((await status(page)).painted, state.painted, 'frames went on');
      assert.deepEqual(complaints, []);
    });
  }
});
