// The page's notices, and what a screen reader is told. A notice is one
// line that stays on the page (a URL parameter ignored, a file refused) and
// goes to the console too; the list is a polite live region, so each is
// read once. The run's status line changes with every frame it shows and is
// never live itself: announce() hands a line to a region of its own, which
// the controls call only when the run stops or a control acts, so that a
// screen reader is not talked over four times a second.
'use strict';

function createNotices(document) {
  const list = document.querySelector('.notices');
  const announcer = document.querySelector('.announcer');

  function add(line) {
    const item = document.createElement('li');
    item.textContent = line;
    list.append(item);
  }

  return {
    notice(line) {
      add(line);
      console.warn(line);
    },

    cannotStart(error) {
      const line = `vemo cannot run in this browser: ${error && error.message || error}`;
      add(line);
      console.error(line);
    },

    announce(line) {
      announcer.textContent = line;
    },
  };
}
