// Balls taken by hand on the picture, with the controls on: the mouse's
// primary button, a pen, or each finger of its own press, drag and let go
// through the module, which says whether a ball was taken. A pointer the
// page loses (the touch cancelled, its capture gone, the window left) lets
// its ball go without a throw.
'use strict';

// The module's pointer numbers: 0 to 15.
const POINTER_NUMBERS = 16;

function createPointers(shared) {
  // The module's kinds of pointer event.
  const [PRESS, MOVE, RELEASE, CANCEL] = [0, 1, 2, 3];
  const {canvas} = shared;
  const held = new Map();  // the pointerId of each pointer holding a ball, to its number

  // The event's place in CSS pixels from the canvas's top left, and the CSS
  // pixels to one of its own, which the density and a phone's narrow
  // screen set (page.js, fitToScreen).
  function send(kind, number, event) {
    const box = canvas.getBoundingClientRect();
    return shared.module._vemo_pointer(kind, number, event.clientX - box.left,
                                       event.clientY - box.top, box.width / canvas.width) !== 0;
  }

  function press(event) {
    if (event.button !== 0) {
      return;
    }
    // The lowest number free: the mouse, alone, is 0.
    const taken = new Set(held.values());
    let number = 0;
    while (taken.has(number)) {
      ++number;
    }
    if (number < POINTER_NUMBERS && send(PRESS, number, event)) {
      held.set(event.pointerId, number);
      canvas.setPointerCapture(event.pointerId);
      event.preventDefault();
    }
  }

  // The pointer's ball moved, let go or dropped; its number is free again
  // when it is up or lost.
  function follow(kind, event) {
    const number = held.get(event.pointerId);
    if (number === undefined) {
      return;
    }
    if (kind !== MOVE) {
      held.delete(event.pointerId);
    }
    send(kind, number, event);
    event.preventDefault();
  }

  return {
    // Once the controls are on; the plain page's pointer does nothing.
    listen() {
      // A drag on the picture moves the ball, never the page.
      canvas.style.touchAction = 'none';
      canvas.addEventListener('pointerdown', press);
      canvas.addEventListener('pointermove', (event) => follow(MOVE, event));
      canvas.addEventListener('pointerup', (event) => follow(RELEASE, event));
      for (const type of ['pointercancel', 'lostpointercapture']) {
        canvas.addEventListener(type, (event) => follow(CANCEL, event));
      }
      // A long press holding a ball is no call for the context menu.
      canvas.addEventListener('contextmenu', (event) => {
        if (held.size > 0) {
          event.preventDefault();
        }
      });
      window.addEventListener('blur', () => {
        for (const [pointerId, number] of held) {
          held.delete(pointerId);
          shared.module._vemo_pointer(CANCEL, number, 0, 0, 1);
        }
      });
    },
  };
}
