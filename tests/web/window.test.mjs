// What the user sees and does: the title and the menu bar, the About box
// from the accelerators and from the Help menu, closed by Escape, OK or
// Enter while the frames go on behind it, and File, Exit, which stops the
// frames and releases the world.

import assert from 'node:assert/strict';
import {before, beforeEach, afterEach, describe, test} from 'node:test';

import {sharedBrowser, chord, eventually, openPage, pause, shellTexts, status,
        waitForFrames} from './harness.mjs';

const shared = sharedBrowser();
let texts;
let page;
let complaints;
before(async () => {
  texts = await shellTexts();
});
beforeEach(async () => {
  ({page, complaints} = await openPage(shared.chromium.browser, shared.server.url()));
  await waitForFrames(page, {painted: 2});
});
afterEach(async () => {
  assert.deepEqual(complaints, []);
  await page.close();
});

// The menus show their labels without the mnemonic marks.
const label = (text) => text.replace(/&(.)/g, '$1');

const aboutIsOpen = () => page.$eval('dialog.about', (box) => box.open);
// Waits until a box is open or closed, as the input just given asks.
const boxIs = (name, open, message) => eventually(async () =>
  assert.equal(await page.$eval(`dialog.${name}`, (box) => box.open), open, message));
const visibleItems = () =>
    page.$$eval('.menu-items:not([hidden]) [data-command]:not([hidden])', (items) =>
        items.map((item) => item.textContent));

// Points at the menu's title, which opens it when another menu is open, and
// clicks it otherwise (a click on an open menu closes it); then waits for it.
async function openMenu(title) {
  const [button] = await page.$$(`xpath/.//button[@class="menu-title"][text()="${title}"]`);
  assert.ok(button, `no menu ${title}`);
  const isOpen = () => button.evaluate((element) => element.getAttribute('aria-expanded') === 'true');
  const anyOpen = (await page.$('.menu-title[aria-expanded="true"]')) !== null;
  await button.hover();
  if (!anyOpen) {
    await button.click();
  }
  await eventually(async () => assert.ok(await isOpen(), `the menu ${title} did not open`));
}

const clickMenuTitle = async (title) =>
    (await page.$(`xpath/.//button[@class="menu-title"][text()="${title}"]`)).click();

async function chooseItem(item) {
  const [button] = await page.$$(`xpath/.//button[@data-command][text()="${item}"]`);
  assert.ok(button, `no menu item ${item}`);
  await button.click();
}

// Frames keep coming: `count` more are painted.
async function framesGoOn(count = 5) {
  const {painted} = await status(page);
  await waitForFrames(page, {painted: painted + count, timeout: 5000});
}

test('the title and the menus carry the shells\' words', async () => {
  assert.equal(await page.title(), texts.VEMO_TITLE);
  const titles = await page.$$eval('.menu-title', (items) => items.map((item) => item.textContent));
  assert.deepEqual(titles, [label(texts.VEMO_MENU_FILE), label(texts.VEMO_MENU_HELP)]);
  const fullScreen = await page.evaluate(() => document.fullscreenEnabled);
  await openMenu(label(texts.VEMO_MENU_FILE));
  assert.deepEqual(await visibleItems(), [
    label(texts.VEMO_MENU_FILE_CONTROLS),
    ...(fullScreen ? [label(texts.VEMO_MENU_FILE_FULL_SCREEN)] : []),
    label(texts.VEMO_MENU_FILE_EXIT),
  ]);
  await openMenu(label(texts.VEMO_MENU_HELP));
  assert.deepEqual(await visibleItems(),
                   [label(texts.VEMO_MENU_HELP_KEYS), label(texts.VEMO_MENU_HELP_ABOUT)]);
});

// What the page's controls show of the run.
const runState = () => page.evaluate(() => {
  const {line, paused, painted} = window.vemoPage.status;
  return {line, paused, painted, shown: !document.querySelector('.controls').hidden,
          focused: document.activeElement.className};
});

describe('File, Show controls: the controls, paused, in two clicks or two keys', () => {
  const ways = [
    {name: 'clicks', choose: async () => {
      await openMenu(label(texts.VEMO_MENU_FILE));
      await chooseItem(label(texts.VEMO_MENU_FILE_CONTROLS));
    }},
    {name: 'keys, from the focused menu', choose: async () => {
      await page.focus('.menu-title');
      await page.keyboard.press('Enter');  // opens File, the focus on its first item
      await page.keyboard.press('Enter');
    }},
  ];
  for (const way of ways) {
    test(way.name, async () => {
      await way.choose();
      const state = await eventually(async () => {
        const now = await runState();
        assert.equal(now.shown, true);
        assert.equal(now.paused, true);
        return now;
      });
      assert.match(state.line, /^frame \d+ .* paused$/);
      assert.equal(state.focused, 'pause-resume');
      await pause(300);
      assert.equal((await runState()).painted, state.painted, 'frames went on while paused');
      // The item has done its work; the keys are now the controls'.
      await openMenu(label(texts.VEMO_MENU_FILE));
      assert.ok(!(await visibleItems()).includes(label(texts.VEMO_MENU_FILE_CONTROLS)));
      await page.keyboard.press('Escape');
      await page.keyboard.press(' ');
      await eventually(async () => assert.equal((await runState()).paused, false));
      await framesGoOn();
    });
  }
});

test('Help, Keys and buttons says what each key and button does', async () => {
  await openMenu(label(texts.VEMO_MENU_HELP));
  await chooseItem(label(texts.VEMO_MENU_HELP_KEYS));
  await boxIs('help', true);
  const shown = await page.$eval('dialog.help', (box) => ({
    open: box.open,
    caption: box.querySelector('.caption').textContent,
    lines: [...box.querySelectorAll('p, li')].map((line) => line.textContent),
  }));
  const lines = Object.keys(texts).filter((name) => name.startsWith('VEMO_HELP_') &&
                                                    name !== 'VEMO_HELP_CAPTION');
  assert.deepEqual(shown, {open: true, caption: texts.VEMO_HELP_CAPTION,
                           lines: lines.map((name) => texts[name])});
  // Every button's word and every key of the controls is in it.
  const help = shown.lines.join(' ');
  for (const word of ['VEMO_CONTROL_PAUSE', 'VEMO_CONTROL_RESUME', 'VEMO_CONTROL_STEP_BACK',
                      'VEMO_CONTROL_STEP_FORWARD', 'VEMO_CONTROL_RESTART', 'VEMO_CONTROL_SPEED',
                      'VEMO_CONTROL_TIMELINE', 'VEMO_CONTROL_SAVE', 'VEMO_CONTROL_OPEN']) {
    assert.ok(help.includes(texts[word]), `the help does not name ${texts[word]}`);
  }
  for (const key of ['Space', 'Right', 'Left', 'Shift', 'Ctrl+S', 'Ctrl+O', 'Alt+?']) {
    assert.ok(help.includes(key), `the help does not name ${key}`);
  }
  await framesGoOn();
  await page.keyboard.press('Enter');
  await boxIs('help', false);
});

test('File, Full screen shows the page full screen, and again ends it', async (t) => {
  if (!(await page.evaluate(() => document.fullscreenEnabled))) {
    t.skip('this browser allows no full screen here; the item is not shown');
    return;
  }
  await openMenu(label(texts.VEMO_MENU_FILE));
  await chooseItem(label(texts.VEMO_MENU_FILE_FULL_SCREEN));
  await page.waitForFunction(() => document.fullscreenElement === document.documentElement);
  await framesGoOn();
  await openMenu(label(texts.VEMO_MENU_FILE));
  await chooseItem(label(texts.VEMO_MENU_FILE_FULL_SCREEN));
  await page.waitForFunction(() => document.fullscreenElement === null);
});

describe('an open menu closes', () => {
  const closers = [
    {name: 'on Escape', close: () => page.keyboard.press('Escape')},
    {name: 'on a click elsewhere', close: () => page.mouse.click(600, 500)},
    {name: 'on a second click on its title', close: () => clickMenuTitle(label(texts.VEMO_MENU_FILE))},
  ];
  for (const closer of closers) {
    test(closer.name, async () => {
      await openMenu(label(texts.VEMO_MENU_FILE));
      assert.ok((await visibleItems()).length > 0);
      await closer.close();
      await eventually(async () => assert.deepEqual(await visibleItems(), []));
      await framesGoOn();
    });
  }
});

describe('the About box', () => {
  const openers = [
    {name: 'Alt+?', open: () => chord(page, ['Alt'], '?')},
    {name: 'Alt+/', open: () => chord(page, ['Alt'], '/')},
    {name: 'Alt+Shift+/', open: () => chord(page, ['Alt', 'Shift'], '/')},
    {
      name: 'Help, About ...',
      open: async () => {
        await openMenu(label(texts.VEMO_MENU_HELP));
        await chooseItem(label(texts.VEMO_MENU_HELP_ABOUT));
      },
    },
  ];
  const closers = [
    {name: 'Escape', close: () => page.keyboard.press('Escape')},
    {name: 'OK', close: () => page.click('dialog.about button')},
    {name: 'Enter', close: () => page.keyboard.press('Enter')},
  ];
  for (const opener of openers) {
    for (const closer of closers) {
      test(`opens on ${opener.name} and closes on ${closer.name}`, async () => {
        await opener.open();
        await boxIs('about', true, 'the box did not open');
        const shown = await page.$eval('dialog.about', (box) => ({
          caption: box.querySelector('.caption').textContent,
          lines: [...box.querySelectorAll('p')].map((line) => line.textContent),
          ok: box.querySelector('button').textContent,
          okHasFocus: document.activeElement === box.querySelector('button'),
          icon: box.querySelector('img').naturalWidth,
        }));
        assert.deepEqual(shown, {
          caption: texts.VEMO_ABOUT_CAPTION,
          lines: [texts.VEMO_ABOUT_VERSION_LINE, texts.VEMO_ABOUT_LINE],
          ok: texts.VEMO_ABOUT_OK,
          okHasFocus: true,
          icon: 32,
        });
        await framesGoOn();
        await closer.close();
        await boxIs('about', false, 'the box did not close');
        await framesGoOn();
      });
    }
  }

  // The accelerators are Alt with the character and nothing else.
  const notAccelerators = [
    {name: '/ alone', modifiers: [], key: '/'},
    {name: '? alone', modifiers: [], key: '?'},
    {name: 'Ctrl+Alt+/', modifiers: ['Control', 'Alt'], key: '/'},
    {name: 'Alt+Meta+/', modifiers: ['Alt', 'Meta'], key: '/'},
    {name: 'Alt+A', modifiers: ['Alt'], key: 'a'},
  ];
  for (const keys of notAccelerators) {
    test(`stays closed on ${keys.name}`, async () => {
      await chord(page, keys.modifiers, keys.key);
      await framesGoOn(2);
      assert.equal(await aboutIsOpen(), false);
    });
  }
});

test('File, Exit stops the frames and releases the world', async () => {
  await openMenu(label(texts.VEMO_MENU_FILE));
  await chooseItem(label(texts.VEMO_MENU_FILE_EXIT));
  const stopped = await eventually(async () => {
    const now = await status(page);
    assert.equal(now.stopped, true);
    return now;
  });
  assert.equal(stopped.ballsLeft, 0);
  await pause(300);
  assert.equal((await status(page)).painted, stopped.painted, 'frames went on after Exit');

  const shown = await page.evaluate(() => ({
    message: document.querySelector('p.stopped').textContent,
    messageShown: document.querySelector('p.stopped').checkVisibility(),
    canvasShown: document.querySelector('canvas.client').checkVisibility(),
    menusShown: document.querySelector('.menu-bar').checkVisibility(),
  }));
  assert.deepEqual(shown, {
    message: texts.VEMO_STOPPED,
    messageShown: true,
    canvasShown: false,
    menusShown: false,
  });
  // Nothing is left to open an About box over.
  await chord(page, ['Alt'], '?');
  assert.equal(await aboutIsOpen(), false);
});
