// The menu bar, as the desktop window's: File and Help, opened by a click, a
// tap or the keyboard (Enter on a title or the arrow down, the arrows
// inside), and what their items do: the About box and the help on the keys
// and buttons, Show controls, full screen and Exit.
'use strict';

// The least room between a box and the screen's edges, in CSS pixels.
const SCREEN_EDGE = 8;

function createMenus(shared, commands) {
  const {document, canvas, status} = shared;
  const menus = [...document.querySelectorAll('.menu')];
  const about = document.querySelector('dialog.about');
  const help = document.querySelector('dialog.help');
  const controlsItem = document.querySelector('[data-command="controls"]');
  const fullScreenItem = document.querySelector('[data-command="full-screen"]');
  // The page's icon, once in the page for both.
  about.querySelector('img').src = document.querySelector('link[rel="icon"]').href;

  const titleOf = (menu) => menu.querySelector('.menu-title');
  const listOf = (menu) => menu.querySelector('.menu-items');
  const itemsOf = (menu) => [...listOf(menu).querySelectorAll('[data-command]')]
                                .filter((item) => !item.hidden);
  const openedMenu = () => menus.find((menu) => !listOf(menu).hidden) || null;

  function openMenu(menu, focusFirst = false) {
    for (const each of menus) {
      const open = each === menu;
      titleOf(each).setAttribute('aria-expanded', String(open));
      listOf(each).hidden = !open;
    }
    if (menu && focusFirst) {
      itemsOf(menu)[0].focus();
    }
  }
  const closeMenus = () => openMenu(null);

  // The box stands where the desktop's would, relative to the client area;
  // on a screen too narrow for it (a phone) it lets its lines flow instead,
  // within the screen.
  function showAbout() {
    const client = canvas.getBoundingClientRect();
    about.classList.remove('narrow');
    about.style.setProperty('--client-left', `${client.left}px`);
    about.style.setProperty('--client-top', `${client.top}px`);
    about.showModal();
    const box = about.getBoundingClientRect();
    if (box.right > window.innerWidth - SCREEN_EDGE || box.left < SCREEN_EDGE) {
      about.classList.add('narrow');
      about.style.setProperty('--client-left', '0px');
    }
  }

  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else {
      document.documentElement.requestFullscreen().catch(() => {});
    }
  }

  function run(command) {
    closeMenus();
    if (status.stopped) {
      return;
    }
    if (command === 'about') {
      showAbout();
    } else if (command === 'help') {
      help.showModal();
    } else if (command === 'controls') {
      commands.showControls();
    } else if (command === 'full-screen') {
      toggleFullScreen();
    } else if (command === 'exit' && shared.module) {
      shared.module._vemo_exit();
    }
  }

  for (const menu of menus) {
    const title = titleOf(menu);
    title.addEventListener('click', (event) => {
      // A click from the keyboard (Enter) puts the focus on the first item.
      openMenu(openedMenu() === menu ? null : menu, event.detail === 0);
    });
    title.addEventListener('keydown', (event) => {
      if (event.key === 'ArrowDown') {
        event.preventDefault();
        openMenu(menu, true);
      }
    });
    // With one menu open, pointing at another opens that one instead; a tap
    // is left to the click, which would close what the pointer opened.
    title.addEventListener('pointerenter', (event) => {
      if (event.pointerType === 'mouse' && openedMenu() && openedMenu() !== menu) {
        openMenu(menu);
      }
    });
    listOf(menu).addEventListener('keydown', (event) => {
      const items = itemsOf(menu);
      const at = items.indexOf(document.activeElement);
      const step = {ArrowDown: 1, ArrowUp: -1}[event.key];
      const aside = {ArrowRight: 1, ArrowLeft: -1}[event.key];
      if (step) {
        items[(at + step + items.length) % items.length].focus();
      } else if (aside) {
        openMenu(menus[(menus.indexOf(menu) + aside + menus.length) % menus.length], true);
      } else if (event.key === 'Escape') {
        closeMenus();
        title.focus();
      } else if (event.key === 'Tab') {
        closeMenus();
        return;
      } else {
        return;
      }
      event.preventDefault();
      event.stopPropagation();
    });
  }
  for (const item of document.querySelectorAll('[data-command]')) {
    item.addEventListener('click', () => {
      const title = titleOf(item.closest('.menu'));
      run(item.dataset.command);
      // Back to the menu's title, unless the command took the focus.
      if (document.activeElement === document.body || document.activeElement === item) {
        title.focus();
      }
    });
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
      if (!about.open && !help.open) {
        run('about');
      }
    } else if (event.key === 'Escape' && openedMenu()) {
      closeMenus();
    }
  });
  fullScreenItem.hidden = !document.fullscreenEnabled;
  document.addEventListener('fullscreenchange', () => {
    fullScreenItem.setAttribute('aria-checked', String(document.fullscreenElement !== null));
  });

  return {
    busy: () => about.open || help.open || openedMenu() !== null,
    close: closeMenus,
    // The module has loaded: Show controls where it can.
    offerControls(can) {
      controlsItem.hidden = !can;
    },
    controlsShown() {
      controlsItem.hidden = true;
    },
  };
}
