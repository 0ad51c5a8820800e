// The page's side of vemo: the canvas, and what ties the page's parts
// together. The module (the web shell) owns the frames, the world and every
// word it sends; the parts put them where they belong and pass the user's
// commands back: page-notices.js (the notices, and what a screen reader is
// told), page-files.js (the downloads, Open run's files),
// page-menus.js (the menus, the About and help boxes, full screen),
// page-pointers.js (balls taken by hand) and page-controls.js (the run's
// controls). assemble-page.py puts them into the page as one script, this
// file last.
'use strict';

// How many of the last frames' work times the page keeps for measuring.
const FRAME_WORK_SAMPLES = 1024;

function createPage(document) {
  const main = document.querySelector('.window');
  const canvas = document.querySelector('canvas.client');
  const strip = document.querySelector('.graph-strip');
  const context = canvas.getContext('2d', {alpha: false});

  // What the page has seen of the frames; tests and measurements read it.
  const status = {
    painted: 0,
    stepped: 0,
    stopped: false,
    ballsLeft: null,
    frameWorkMs: new Float64Array(FRAME_WORK_SAMPLES),
    // With controls: the status line, the shown frame, the frames kept,
    // whether the run is paused and the clip mark's frame (below 0: none).
    line: '',
    shown: 0,
    frames: 0,
    paused: false,
    mark: -1,
  };
  // What the parts share: the module, once it has loaded, and the status.
  const shared = {document, main, canvas, status, module: null, fit: () => fitToScreen()};
  const notices = createNotices(document);
  const files = createFiles(shared, notices);
  let controls = null;
  const menus = createMenus(shared, {showControls: () => controls.showPaused()});
  controls = createControls(shared, notices, files, menus, createPointers(shared));
  let image = null;  // an ImageData over the module's memory
  let afterFirstFrame = null;

  // CSS pixels across that the page has for the canvas: the screen's width
  // less the page's margins and the window's border.
  function roomAcross() {
    const page = getComputedStyle(document.body);
    const frame = getComputedStyle(main);
    return document.documentElement.clientWidth -
        parseFloat(page.marginLeft) - parseFloat(page.marginRight) -
        parseFloat(frame.borderLeftWidth) - parseFloat(frame.borderRightWidth);
  }

  // Whole screen pixels per world pixel: the canvas keeps the world's size
  // in pixels and is shown at the largest whole scale that the screen's
  // density allows (in full screen, that the screen holds) and the page's
  // width holds, never at a fraction, which would blur or warp it. Only a
  // screen narrower than the world's pixels (a phone at 1x) shows fewer,
  // by leaving whole pixels out (image-rendering: pixelated), never by
  // smoothing them.
  function fitToScreen() {
    const ratio = window.devicePixelRatio || 1;
    const across = Math.floor(roomAcross() * ratio);
    let scale = Math.max(1, Math.floor(ratio));
    if (document.fullscreenElement) {
      const around = main.getBoundingClientRect().height - canvas.getBoundingClientRect().height;
      const down = Math.floor((window.innerHeight - around - 2 * SCREEN_EDGE) * ratio);
      scale = Math.max(1, Math.min(Math.floor(across / canvas.width),
                                   Math.floor(down / canvas.height)));
    }
    scale = Math.min(scale, Math.floor(across / canvas.width));
    if (scale >= 1) {
      canvas.style.width = `${(canvas.width * scale) / ratio}px`;
      canvas.style.height = `${(canvas.height * scale) / ratio}px`;
    } else {
      canvas.style.width = `${across / ratio}px`;
      canvas.style.height = `${(across * canvas.height) / canvas.width / ratio}px`;
    }
    // The graph's strip below it, at the same scale.
    strip.style.width = canvas.style.width;
    strip.style.height = `${(parseFloat(canvas.style.width) * strip.height) / strip.width}px`;
  }
  // A query for this very density, which stops matching when the page
  // moves to another screen or is zoomed.
  function followDensity() {
    window.matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`)
        .addEventListener('change', () => {
          fitToScreen();
          followDensity();
        }, {once: true});
  }
  followDensity();
  window.addEventListener('resize', fitToScreen);
  document.addEventListener('fullscreenchange', fitToScreen);

  const page = {
    status,

    attach(loaded) {
      shared.module = loaded;
      menus.offerControls(controls.canShow());
    },

    // `then` runs once the first frame is done, outside the module's call.
    afterFirstFrame(then) {
      afterFirstFrame = then;
    },

    holdStill: () => controls.holdStill(),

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
      // A name for a control that shows no words (the progress).
      for (const element of document.querySelectorAll(`[data-label="${key}"]`)) {
        element.setAttribute('aria-label', shown);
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
      if (afterFirstFrame) {
        queueMicrotask(afterFirstFrame);
        afterFirstFrame = null;
      }
    },

    stopped(ballsLeft) {
      status.stopped = true;
      status.ballsLeft = ballsLeft;
      menus.close();
      main.classList.add('stopped');
      const message = main.querySelector('.stopped');
      message.hidden = false;
      notices.announce(message.textContent);
    },

    notice: notices.notice,
    cannotStart: notices.cannotStart,
    showControls: controls.start,
    addSpeed: controls.addSpeed,
    controlState: controls.state,
    chooseFile: files.choose,
    download: files.download,
    openingContinues: controls.openingContinues,
    clipContinues: controls.clipContinues,
    showGraph: controls.showGraph,
    presentGraph: controls.presentGraph,
    legend: controls.legend,
    showOpening: controls.showOpening,
  };
  return page;
}

// The digits of the module's WebAssembly in the page (assemble-page.py's
// base 85): RFC 1924's, with "." for "<", which no script may hold.
const WASM_DIGITS =
    '0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz!#$%&()*+-;.=>?@^_`{|}~';

// Four bytes, high first, for every five digits; a last group of k digits
// holds k - 1 bytes, and reads as if padded with the highest digit.
function fromBase85(text) {
  const value = new Uint8Array(128);
  for (let i = 0; i < 85; ++i) {
    value[WASM_DIGITS.charCodeAt(i)] = i;
  }
  const bytes = new Uint8Array(Math.ceil(text.length / 5) * 4);
  const view = new DataView(bytes.buffer);
  for (let i = 0; i < text.length; i += 5) {
    let n = 0;
    for (let j = i; j < i + 5; ++j) {
      n = n * 85 + (j < text.length ? value[text.charCodeAt(j)] : 84);
    }
    view.setUint32((i / 5) * 4, n);
  }
  return bytes.subarray(0, text.length - Math.ceil(text.length / 5));
}

// The module's WebAssembly, which the page holds gzipped, in base 85.
async function moduleWasm(document) {
  const packed = fromBase85(document.querySelector('.module-wasm').textContent);
  const unpacked = new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'));
  return new Uint8Array(await new Response(unpacked).arrayBuffer());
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
  moduleWasm(document)
      .then((wasmBinary) => createModule({vemoPage: page, wasmBinary}))
      .then((module) => {
        page.attach(module);
        const parameters = new URLSearchParams(document.location.search);
        for (const [name, value] of parameters) {
          module.ccall('vemo_url_parameter', null, ['string', 'string'], [name, value]);
        }
        if (window.matchMedia('(prefers-reduced-motion: reduce)').matches) {
          page.afterFirstFrame(() => page.holdStill());
        }
        module._vemo_start();
      })
      .catch((error) => page.cannotStart(error));
}
