'use strict';
// A small menu where the pointer asked for it (or under the control that
// opened it): the window's context menus. It closes when the page under
// it scrolls away or the window changes size.
function pageMenu() {
  const menu = document.getElementById('menu');
  const scrolled = () => window.scrollX + ' ' + window.scrollY;
  let openedAt = '';
  function close() {
    menu.hidden = true;
  }
  // items: [title, action, enabled]; anchor: as pointerAnchor or anchorBelow.
  function open(items, anchor) {
    menu.replaceChildren();
    for (const [title, action, enabled = true] of items) {
      const item = document.createElement('button');
      item.type = 'button';
      item.setAttribute('role', 'menuitem');
      item.textContent = title;
      item.disabled = !enabled;
      item.addEventListener('click', () => {
        close();
        action();
      });
      menu.appendChild(item);
    }
    menu.hidden = false;
    const area = visibleArea();
    menu.style.maxHeight = Math.max(0, area.bottom - area.top - 8) + 'px';  // else it scrolls
    placeInView(menu, anchor);
    openedAt = scrolled();
    menu.firstChild.focus();
  }
  document.addEventListener('click', (event) => {
    if (!menu.contains(event.target)) {
      close();
    }
  }, true);
  menu.addEventListener('keydown', (event) => {
    const items = [...menu.children].filter((item) => !item.disabled);
    const at = items.indexOf(document.activeElement);
    if (event.key === 'Escape') {
      close();
    } else if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      event.preventDefault();
      items[(at + (event.key === 'ArrowDown' ? 1 : items.length - 1)) % items.length].focus();
    }
  });
  // A scroll event still due from before the menu opened leaves it open.
  window.addEventListener('scroll', () => {
    if (scrolled() !== openedAt) {
      close();
    }
  });
  window.addEventListener('resize', close);

  // A menu on right click, the menu key or Shift+F10.
  function withMenu(element, openAt) {
    element.addEventListener('contextmenu', (event) => {
      event.preventDefault();
      openAt(pointerAnchor(event));
    });
    element.addEventListener('keydown', (event) => {
      if (event.key === 'ContextMenu' || (event.shiftKey && event.key === 'F10')) {
        event.preventDefault();
        openAt(anchorBelow(element));
      }
    });
  }
  return {open, withMenu};
}

// "Copia" and "Copia valore esatto", as the window's result menus: a
// result's (or a design answer's) caption, or what of it is selected, and
// its exact value in full.
function copyMenus(words, menu, say) {
  function copyText(text) {
    const write = navigator.clipboard ? navigator.clipboard.writeText(text) : Promise.reject();
    write.catch(() => say(text));  // no clipboard here: at least show it
  }
  return function copyMenu(shown, exact, anchor) {
    const selected = String(window.getSelection()).trim();
    menu.open([
      [words.say('menu.copy'), () => copyText(selected || shown), shown !== ''],
      [words.say('menu.copy_exact'), () => copyText(exact), !!exact],
    ], anchor);
  };
}
