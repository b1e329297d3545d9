// The menu on a surface, and on a figure of the view 「くわしく見る」, from the items the C++
// half gives (form/surface_outputs.h: their order, captions and keys, the same in every face):
// opened by a right click, a long press or the keys, and its items' keys with Ctrl (⌘ on a
// Mac) on the surface or the figure.
import { click, layout } from './bridge.js';
import { surfaces } from './controls.js';
import { act } from './show.js';
import { askToSave, copy, handout, print } from './exports.js';

const menu = document.getElementById('menu');
menu.setAttribute('aria-label', layout.texts.menu);

// What each item does on the page.
const actions = {
  copy: (name) => copy(name),
  copyPicture: (name) => copy(name, true),
  savePicture: (name, item) => askToSave(name, item.dialogTitle),
  print: (name) => print(name),
  saveHandout: (name, item) => askToSave(handout, item.dialogTitle),
  printHandout: () => print(handout),
  // As the view's control does; Form1 says why where ② has not yet summarised.
  openView: () => act(() => click('LessonView')),
};
const apple = /Mac|iPhone|iPad/.test(navigator.platform ?? '');
const keyText = (key) => (apple ? `⌘${key}` : `Ctrl+${key}`);

let menuReturn = null;
// items: in order; run: what an item does.
const openMenu = (items, run, x, y) => {
  menuReturn = document.activeElement;
  const entries = [];
  for (const item of items) {
    if (item.separatorBefore) {
      const line = document.createElement('div');
      line.setAttribute('role', 'separator');
      entries.push(line);
    }
    const entry = document.createElement('button');
    entry.type = 'button';
    entry.setAttribute('role', 'menuitem');
    entry.dataset.action = item.action;
    const caption = document.createElement('span');
    caption.className = 'caption';
    caption.textContent = item.caption;
    entry.append(caption);
    if (item.key) {
      const key = document.createElement('span');
      key.className = 'key';
      key.textContent = keyText(item.key);
      entry.append(key);
      entry.setAttribute('aria-keyshortcuts', `${apple ? 'Meta' : 'Control'}+${item.key}`);
    }
    entry.addEventListener('click', () => {
      closeMenu();
      run(item);
    });
    entries.push(entry);
  }
  menu.replaceChildren(...entries);
  menu.hidden = false;
  const box = menu.getBoundingClientRect();
  menu.style.left = `${Math.max(Math.min(x, window.innerWidth - box.width - 4), 0)}px`;
  menu.style.top = `${Math.max(Math.min(y, window.innerHeight - box.height - 4), 0)}px`;
  menu.querySelector('button').focus();
};
export const closeMenu = () => {
  if (menu.hidden) return;
  menu.hidden = true;
  if (menuReturn && document.contains(menuReturn)) menuReturn.focus();
};
menu.addEventListener('keydown', (event) => {
  const items = [...menu.querySelectorAll('button')];
  const at = items.indexOf(document.activeElement);
  if (event.key === 'Escape') closeMenu();
  else if (event.key === 'ArrowDown') items[(at + 1) % items.length].focus();
  else if (event.key === 'ArrowUp') items[(at - 1 + items.length) % items.length].focus();
  else return;
  event.preventDefault();
});
document.addEventListener('pointerdown', (event) => {
  if (!menu.hidden && !menu.contains(event.target)) closeMenu();
});

// A canvas's menu of items (a function: they may change), each run by run. A key the browser
// keeps for itself (Ctrl+K, its search) is the item's on the canvas.
export const listenForMenu = (canvas, items, run) => {
  canvas.addEventListener('contextmenu', (event) => {
    event.preventDefault();
    openMenu(items(), run, event.clientX, event.clientY);
  });
  // A long press by touch or pen, where the browser sends no context menu event for it. The
  // release of a press that opened the menu is no tap: the browser would focus the surface
  // under the finger and take the focus from the menu, which Escape and the arrows then no
  // longer reach.
  let press = null;
  let pressOpened = false;
  canvas.addEventListener('pointerdown', (event) => {
    if (event.pointerType === 'mouse') return;
    const { clientX, clientY } = event;
    clearTimeout(press);
    pressOpened = false;
    press = setTimeout(() => {
      press = null;
      if (menu.hidden) {
        openMenu(items(), run, clientX, clientY);
        pressOpened = true;
      }
    }, 550);
  });
  for (const type of ['pointerup', 'pointercancel', 'pointerleave']) {
    canvas.addEventListener(type, () => clearTimeout(press));
  }
  canvas.addEventListener('touchend', (event) => {
    if (pressOpened) event.preventDefault();
    pressOpened = false;
  }, { passive: false });
  canvas.addEventListener('keydown', (event) => {
    const item = items().find((i) => i.key !== '' && i.key === event.key.toUpperCase());
    if ((event.ctrlKey || event.metaKey) && !event.altKey && item) {
      event.preventDefault();
      run(item);
    } else if (event.key === 'ContextMenu' || (event.shiftKey && event.key === 'F10')) {
      event.preventDefault();
      const box = canvas.getBoundingClientRect();
      openMenu(items(), run, box.left + 8, box.top + 8);
    }
  });
};
export const listenOnSurface = (name, canvas) =>
  listenForMenu(canvas, () => surfaces.get(name).control.menu, (item) => actions[item.action](name, item));
