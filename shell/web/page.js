// The page's side of vemo: the menu bar, the About box, the notices and the
// canvas. The module (the web shell) owns the frames, the world and every
// word on the page; this script puts them where they belong and passes the
// user's commands back.
'use strict';

// How many of the last frames' work times the page keeps for measuring.
const FRAME_WORK_SAMPLES = 1024;

function createPage(document) {
  const main = document.querySelector('.window');
  const canvas = document.querySelector('canvas.client');
  const context = canvas.getContext('2d', {alpha: false});
  const about = document.querySelector('dialog.about');
  const notices = document.querySelector('.notices');
  const menus = [...document.querySelectorAll('.menu')];
  const controls = document.querySelector('.controls');
  const timeline = controls.querySelector('.timeline');
  const speed = controls.querySelector('.speed');
  const statusLine = controls.querySelector('.status');
  const chooser = controls.querySelector('.open-file');
  const frameLink = controls.querySelector('.frame-link');
  const frameUrl = controls.querySelector('.frame-url');

  // What the page has seen of the frames; tests and measurements read it.
  const status = {
    painted: 0,
    stepped: 0,
    stopped: false,
    ballsLeft: null,
    frameWorkMs: new Float64Array(FRAME_WORK_SAMPLES),
    // With controls: the status line, the shown frame and the frames kept.
    line: '',
    shown: 0,
    frames: 0,
    paused: false,
  };
  let module = null;
  let image = null;  // an ImageData over the module's memory
  let lastDownload = null;  // the object URL of the last saved run

  // Whole screen pixels per world pixel: the canvas keeps the world's size
  // in pixels and is shown at the largest whole scale that the screen's
  // density allows, never at a fraction, which would blur or warp it.
  function fitToScreen() {
    const ratio = window.devicePixelRatio || 1;
    const scale = Math.max(1, Math.floor(ratio));
    canvas.style.width = `${(canvas.width * scale) / ratio}px`;
    canvas.style.height = `${(canvas.height * scale) / ratio}px`;
    // A query for this very density, which stops matching when the page
    // moves to another screen or is zoomed.
    window.matchMedia(`(resolution: ${ratio}dppx)`)
        .addEventListener('change', fitToScreen, {once: true});
  }

  function openMenu(menu) {
    for (const each of menus) {
      const open = each === menu;
      each.querySelector('.menu-title').setAttribute('aria-expanded', String(open));
      each.querySelector('.menu-items').hidden = !open;
    }
  }
  const closeMenus = () => openMenu(null);
  const openedMenu = () =>
      menus.find((menu) => !menu.querySelector('.menu-items').hidden) || null;

  function showAbout() {
    if (about.open || status.stopped) {
      return;
    }
    // The box is placed relative to the client area, as on the desktop.
    const client = canvas.getBoundingClientRect();
    about.style.setProperty('--client-left', `${client.left}px`);
    about.style.setProperty('--client-top', `${client.top}px`);
    about.showModal();
  }

  function run(command) {
    closeMenus();
    if (command === 'about') {
      showAbout();
    } else if (command === 'exit' && module && !status.stopped) {
      module._vemo_exit();
    }
  }

  for (const menu of menus) {
    const title = menu.querySelector('.menu-title');
    title.addEventListener('click', () => openMenu(openedMenu() === menu ? null : menu));
    // With one menu open, pointing at another opens that one instead.
    title.addEventListener('pointerenter', () => {
      if (openedMenu() && openedMenu() !== menu) {
        openMenu(menu);
      }
    });
  }
  for (const item of document.querySelectorAll('[data-command]')) {
    item.addEventListener('click', () => run(item.dataset.command));
  }
  document.addEventListener('pointerdown', (event) => {
    if (!event.target.closest('.menu')) {
      closeMenus();
    }
  });
  document.addEventListener('keydown', (event) => {
    // Alt with "?" or "/" and no other modifier but the Shift that "?"
    // takes, as the desktop programs' accelerators.
    if (event.altKey && !event.ctrlKey && !event.metaKey &&
        (event.key === '?' || event.key === '/')) {
      event.preventDefault();
      run('about');
    } else if (event.key === 'Escape' && openedMenu()) {
      closeMenus();
    }
  });

  // The run's controls: every key and button goes to the module, which
  // carries it out and answers with the state to show; true when the key
  // was a control.
  function sendKey(name, shift, control) {
    return module.ccall('vemo_key', 'number', ['string', 'number', 'number'],
                        [name, shift, control]) !== 0;
  }

  function pressKey(event) {
    const names = {' ': 'Space', 'ArrowLeft': 'Left', 'ArrowRight': 'Right'};
    const name = names[event.key] || (event.key.length === 1 ? event.key : '');
    return name !== '' && sendKey(name, event.shiftKey, event.ctrlKey || event.metaKey);
  }

  // The file's bytes as they are, into room the module makes for them (the
  // module names the file in a refusal), and read there as the run.
  async function openFile(file) {
    if (!file || status.stopped) {
      return;
    }
    const name = file.name || 'run';
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch (error) {
      page.notice(`vemo: cannot read ${name}: ${error && error.message || error}`);
      return;
    }
    const room = module.ccall('vemo_open_room', 'number', ['number'], [bytes.length]);
    if (room !== 0) {  // none for a file larger than any record
      module.HEAPU8.set(bytes, room);
    }
    module.ccall('vemo_open_run', null, ['string'], [name]);
  }

  function startControls(linkable) {
    controls.hidden = false;
    frameLink.hidden = !linkable;
    // Keys at the document, before any focused button, range or choice box
    // sees them: Space on a focused button toggles the pause once, and the
    // arrows step rather than move the timeline.
    document.addEventListener('keydown', (event) => {
      if (event.altKey || about.open || status.stopped || openedMenu()) {
        return;
      }
      if (pressKey(event)) {
        event.preventDefault();
      }
    });
    for (const button of controls.querySelectorAll('button[data-key]')) {
      button.addEventListener('click', (event) => {
        sendKey(button.dataset.key, event.shiftKey, 'ctrl' in button.dataset);
      });
    }
    timeline.addEventListener('input', () => module._vemo_show_frame(Number(timeline.value)));
    speed.addEventListener('change', () => module._vemo_set_speed(speed.selectedIndex));
    chooser.addEventListener('change', () => {
      const [file] = chooser.files;
      chooser.value = '';
      openFile(file);
    });
    // A file dropped on the picture opens; dropped anywhere else on the
    // page it does nothing, rather than take the browser away from the run.
    for (const type of ['dragover', 'drop']) {
      document.addEventListener(type, (event) => event.preventDefault());
    }
    canvas.addEventListener('drop', (event) => {
      event.preventDefault();
      openFile(event.dataTransfer && event.dataTransfer.files[0]);
    });
    frameLink.addEventListener('click', () => {
      const query = module.ccall('vemo_frame_link', 'string', [], []);
      frameUrl.hidden = query === '';
      if (query !== '') {
        const url = new URL(query, document.location.href).href;
        frameUrl.href = url;
        frameUrl.textContent = url;
      }
    });
  }

  const page = {
    status,

    attach(loaded) {
      module = loaded;
    },

    setText(key, text) {
      // The menus' "&" marks the mnemonic letter ("&&" a plain "&"); the
      // page has no mnemonics, so it shows the letter alone.
      const shown = key.startsWith('menu-') ? text.replace(/&(.)/g, '$1') : text;
      if (key === 'title') {
        document.title = shown;
      }
      for (const element of document.querySelectorAll(`[data-text="${key}"]`)) {
        element.textContent = shown;
      }
    },

    setBox(key, x, y, width, height) {
      if (key === 'client') {
        canvas.width = width;
        canvas.height = height;
        image = null;
        fitToScreen();
        return;
      }
      for (const element of document.querySelectorAll(`[data-box="${key}"]`)) {
        element.style.setProperty('--x', x);
        element.style.setProperty('--y', y);
        element.style.setProperty('--width', width);
        element.style.setProperty('--height', height);
      }
    },

    present(heap, pointer, width, height) {
      // The image wraps the module's pixels without a copy; it is made
      // again only if they move or the module's memory is replaced.
      if (!image || image.data.buffer !== heap.buffer || image.data.byteOffset !== pointer ||
          image.width !== width || image.height !== height) {
        image = new ImageData(
            new Uint8ClampedArray(heap.buffer, pointer, width * height * 4), width, height);
      }
      context.putImageData(image, 0, 0);
    },

    frameDone(workMs, painted, stepped) {
      status.frameWorkMs[painted % FRAME_WORK_SAMPLES] = workMs;
      status.painted = painted;
      status.stepped = stepped;
    },

    stopped(ballsLeft) {
      status.stopped = true;
      status.ballsLeft = ballsLeft;
      closeMenus();
      main.classList.add('stopped');
      main.querySelector('.stopped').hidden = false;
    },

    notice(line) {
      const item = document.createElement('li');
      item.textContent = line;
      notices.append(item);
      console.warn(line);
    },

    showControls: startControls,

    addSpeed(name) {
      speed.add(new Option(name));
    },

    controlState(line, shown, frames, paused, speedIndex) {
      // Only what changed is touched: every write to the range or the
      // choice box costs the page a style pass, each frame.
      if (line !== status.line) {
        statusLine.textContent = line;
      }
      if (frames !== status.frames) {
        timeline.max = String(frames - 1);
      }
      if (Number(timeline.value) !== shown) {
        timeline.value = String(shown);
      }
      if (speed.selectedIndex !== speedIndex) {
        speed.selectedIndex = speedIndex;
      }
      if (paused !== status.paused) {
        main.classList.toggle('paused', paused);
      }
      Object.assign(status, {line, shown, frames, paused});
    },

    chooseFile() {
      chooser.click();
    },

    download(name, bytes) {
      // The last download's bytes are let go only now: revoked at once, a
      // download may not have started reading them yet.
      if (lastDownload) {
        URL.revokeObjectURL(lastDownload);
      }
      lastDownload = URL.createObjectURL(new Blob([bytes], {type: 'text/plain'}));
      const link = document.createElement('a');
      link.href = lastDownload;
      link.download = name;
      link.click();
    },

    cannotStart(error) {
      const line = `vemo cannot run in this browser: ${error && error.message || error}`;
      const item = document.createElement('li');
      item.textContent = line;
      notices.append(item);
      console.error(line);
    },
  };
  return page;
}

// Loads the module, hands it the URL's parameters and starts the frames.
// Whatever fails, the page says so and stays up.
function startPage(document, createModule) {
  const page = createPage(document);
  window.vemoPage = page;
  if (typeof createModule !== 'function') {
    page.cannotStart(new Error('the program did not load'));
    return;
  }
  createModule({vemoPage: page})
      .then((module) => {
        page.attach(module);
        const parameters = new URLSearchParams(document.location.search);
        for (const [name, value] of parameters) {
          module.ccall('vemo_url_parameter', null, ['string', 'string'], [name, value]);
        }
        module._vemo_start();
      })
      .catch((error) => page.cannotStart(error));
}
