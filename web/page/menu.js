// The menu on a surface: opened by a right click, a long press or the keys, and its keys.
const menu = document.getElementById('menu');

let menuReturn = null;
const openMenu = (name, x, y) => {
  menuReturn = document.activeElement;
  const t = layout.texts;
  const { control } = surfaces.get(name);
  const entries = [
    [control.copyItem, () => copy(name)],
    ...(control.copyPictureItem ? [[control.copyPictureItem, () => copy(name, true)]] : []),
    [t.savePng, () => savePng(name)],
    [t.saveSvg, () => saveSvg(name)],
    [t.print, () => print([name])],
  ];
  if (shownSurfaces().length > 1) entries.push([t.printAll, () => print(shownSurfaces())]);
  menu.replaceChildren(...entries.map(([caption, run]) => {
    const item = document.createElement('button');
    item.type = 'button';
    item.setAttribute('role', 'menuitem');
    item.textContent = caption;
    item.addEventListener('click', () => {
      closeMenu();
      run();
    });
    return item;
  }));
  menu.hidden = false;
  const box = menu.getBoundingClientRect();
  menu.style.left = `${Math.max(Math.min(x, window.innerWidth - box.width - 4), 0)}px`;
  menu.style.top = `${Math.max(Math.min(y, window.innerHeight - box.height - 4), 0)}px`;
  menu.querySelector('button').focus();
};
const closeMenu = () => {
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

const listenOnSurface = (name, canvas) => {
  canvas.addEventListener('contextmenu', (event) => {
    event.preventDefault();
    openMenu(name, event.clientX, event.clientY);
  });
  // A long press by touch or pen, where the browser sends no context menu event for it.
  let press = null;
  canvas.addEventListener('pointerdown', (event) => {
    if (event.pointerType === 'mouse') return;
    const { clientX, clientY } = event;
    clearTimeout(press);
    press = setTimeout(() => {
      press = null;
      if (menu.hidden) openMenu(name, clientX, clientY);
    }, 550);
  });
  for (const end of ['pointerup', 'pointercancel', 'pointerleave']) {
    canvas.addEventListener(end, () => clearTimeout(press));
  }
  canvas.addEventListener('keydown', (event) => {
    const key = event.key.toLowerCase();
    if ((event.ctrlKey || event.metaKey) && !event.altKey && ['c', 's', 'p'].includes(key)) {
      event.preventDefault();
      if (key === 'c') copy(name);
      else if (key === 's') savePng(name);
      else print([name]);
    } else if (event.key === 'ContextMenu' || (event.shiftKey && event.key === 'F10')) {
      event.preventDefault();
      const box = canvas.getBoundingClientRect();
      openMenu(name, box.left + 8, box.top + 8);
    }
  });
};
