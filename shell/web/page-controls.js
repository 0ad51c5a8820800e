// The run's controls (?controls, or File, Show controls): every key, button,
// the timeline and the speed choice go to the module, which carries them out
// and answers with the state to show. A screen reader hears that state when
// a control acts and when the run stops, never as the frames go by.
'use strict';

// How long after the state was last shown, with no frame since, the run may
// have stopped at its frame limit (it shows its state every 250 ms while it
// runs); two animation frames then confirm it.
const STOP_CHECK_MS = 600;

function createControls(shared, notices, files, menus, pointers) {
  const {document, main, status} = shared;
  const controls = document.querySelector('.controls');
  const timeline = controls.querySelector('.timeline');
  const speed = controls.querySelector('.speed');
  const statusLine = controls.querySelector('.status');
  const pauseButton = controls.querySelector('.pause-resume');
  const frameLink = controls.querySelector('.frame-link');
  const frameUrl = controls.querySelector('.frame-url');
  const progress = controls.querySelector('progress');
  const cancelButton = controls.querySelector('.cancel-open');
  const clipMark = controls.querySelector('.clip-mark');
  const graph = main.querySelector('.graph');
  const strip = graph.querySelector('canvas');
  const graphButton = controls.querySelector('.show-graph');
  let on = false;
  let acting = false;  // a control is being carried out: its state is announced
  let stopCheck = null;
  let checks = 0;  // the latest check for a stop; an earlier one is void

  // Carries out a control through the module; the state it answers with,
  // within the call, is announced.
  function act(control) {
    acting = true;
    try {
      return control();
    } finally {
      acting = false;
    }
  }

  // True when the key was a control.
  function sendKey(name, shift, control) {
    return act(() => shared.module.ccall('vemo_key', 'number', ['string', 'number', 'number'],
                                         [name, shift, control]) !== 0);
  }

  function pressKey(event) {
    const names = {' ': 'Space', 'ArrowLeft': 'Left', 'ArrowRight': 'Right', 'Escape': 'Escape'};
    const name = names[event.key] || (event.key.length === 1 ? event.key : '');
    return name !== '' && sendKey(name, event.shiftKey, event.ctrlKey || event.metaKey);
  }

  // Keys at the document, before any focused button, range or choice box
  // sees them: Space on a focused button toggles the pause once, and the
  // arrows step rather than move the timeline. Enter is no control: it
  // presses the focused button.
  function onKey(event) {
    if (event.altKey || menus.busy() || status.stopped) {
      return;
    }
    if (pressKey(event)) {
      event.preventDefault();
    }
  }

  // A run at its frame limit asks for no more frames, and nothing else says
  // that it stopped. Its state is shown every 250 ms while it runs and once
  // more as it stops: a while after the last, if no frame has come since,
  // nor within two animation frames (a busy page may skip a few), it has.
  function watchForStop() {
    clearTimeout(stopCheck);
    const check = ++checks;
    stopCheck = setTimeout(() => {
      const painted = status.painted;
      requestAnimationFrame(() => requestAnimationFrame(() => {
        if (check === checks && status.painted === painted && !status.paused && !status.stopped) {
          notices.announce(status.line);
        }
      }));
    }, STOP_CHECK_MS);
  }
  const stopWatching = () => {
    clearTimeout(stopCheck);
    ++checks;
  };

  // Whether the module can put a run started without controls in the
  // user's hands.
  const canShow = () => !on && typeof shared.module._vemo_show_controls === 'function';

  function start(linkable) {
    if (on) {
      return;
    }
    on = true;
    controls.hidden = false;
    frameLink.hidden = !linkable;
    menus.controlsShown();
    document.addEventListener('keydown', onKey);
    for (const button of controls.querySelectorAll('button[data-key]')) {
      button.addEventListener('click', (event) => {
        sendKey(button.dataset.key, event.shiftKey, 'ctrl' in button.dataset);
      });
    }
    timeline.addEventListener('input', () => {
      act(() => shared.module._vemo_show_frame(Number(timeline.value)));
    });
    speed.addEventListener('change', () => {
      act(() => shared.module._vemo_set_speed(speed.selectedIndex));
    });
    cancelButton.addEventListener('click', () => {
      act(() => shared.module._vemo_cancel_open());
    });
    // A press on the graph, and a drag from it, shows the frame under it.
    const showColumn = (event) => {
      const box = strip.getBoundingClientRect();
      act(() => shared.module._vemo_graph_at(
          Math.floor((event.clientX - box.left) * strip.width / box.width), strip.width));
    };
    strip.addEventListener('pointerdown', (event) => {
      strip.setPointerCapture(event.pointerId);
      showColumn(event);
    });
    strip.addEventListener('pointermove', (event) => {
      if (strip.hasPointerCapture(event.pointerId)) {
        showColumn(event);
      }
    });
    files.listen(act);
    pointers.listen();
    frameLink.addEventListener('click', () => {
      const query = shared.module.ccall('vemo_frame_link', 'string', [], []);
      frameUrl.hidden = query === '';
      if (query !== '') {
        const url = new URL(query, document.location.href).href;
        frameUrl.href = url;
        frameUrl.textContent = url;
      }
    });
  }

  return {
    start,

    addSpeed(name) {
      speed.add(new Option(name));
    },

    state(line, shown, frames, paused, speedIndex, mark) {
      // Only what changed is touched: every write to the range or the
      // choice box costs the page a style pass.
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
      if (mark !== status.mark || frames !== status.frames) {
        clipMark.hidden = mark < 0;
        clipMark.style.setProperty('--at', frames > 1 ? Math.min(mark / (frames - 1), 1) : 0);
      }
      Object.assign(status, {line, shown, frames, paused, mark});
      if (acting) {
        stopWatching();
        notices.announce(line);
      } else if (paused) {
        stopWatching();
      } else {
        watchForStop();
      }
    },

    canShow,

    // A long Open run: its next slice once input and paints have had their turn.
    openingContinues() {
      setTimeout(() => shared.module._vemo_continue_open(), 0);
    },

    showGraph(shown) {
      graph.hidden = !shown;
      graphButton.setAttribute('aria-pressed', String(shown));
    },

    presentGraph(heap, pointer, width, height) {
      if (strip.width !== width || strip.height !== height) {
        strip.width = width;
        strip.height = height;
        shared.fit();
      }
      strip.getContext('2d').putImageData(
          new ImageData(new Uint8ClampedArray(heap.buffer, pointer, width * height * 4), width,
                        height), 0, 0);
    },

    legend(text, colour) {
      const line = graph.querySelector('.legend').appendChild(document.createElement('li'));
      line.textContent = text;
      line.style.setProperty('--colour', `#${colour.toString(16).padStart(6, '0')}`);
    },

    // A long Save clip: likewise.
    clipContinues() {
      setTimeout(() => shared.module._vemo_continue_clip(), 0);
    },

    // Its progress; below 0 it has ended, and the run now shown (opened, or
    // the one before) is announced once the module is done.
    showOpening(done) {
      main.classList.toggle('opening', done >= 0);
      if (done >= 0) {
        progress.value = done * progress.max;
      } else {
        // Hidden now: the keyboard goes on from Open run, not from nowhere.
        if (document.activeElement === cancelButton) {
          controls.querySelector('.open-run').focus();
        }
        queueMicrotask(() => notices.announce(status.line));
      }
    },

    // File, Show controls: the controls, paused at the frame shown, with
    // the focus on Resume.
    showPaused() {
      if (canShow()) {
        act(() => shared.module._vemo_show_controls());
        pauseButton.focus();
      }
    },

    // A reader who asked for less motion: the run stands still from its
    // first frame on, with or without ?controls.
    holdStill() {
      if (canShow()) {
        act(() => shared.module._vemo_show_controls());
      } else if (on && !status.paused) {
        sendKey('Space', false, false);
      }
    },
  };
}
