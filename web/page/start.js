// The start: the clicks wired to Form1, the end and the restart, the hooks for the tests, the
// module's start.
import { click, connect, layout, memoryBytes, startRun, state } from './bridge.js';
import { build, closeMessage, controls, focusFirst, form1, surfaces } from './controls.js';
import { drawsJapaneseAsBoxes, measureText } from './type.js';
import { inTouchLayout } from './canvas_place.js';
import { fit, followWindow, layOutInFonts } from './fit.js';
import { act, apply } from './show.js';
import { input, offerDownload } from './files.js';
import { closeSaving, copy, handout, pictureCanvas, pngOf, preparePrint, printed, printFromBrowser, svgOf }
  from './exports.js';
import { closeMenu, listenOnSurface } from './menu.js';
import { warm, warmLoad } from './warm.js';
import { keepForOffline } from './offline.js';

// A run started afresh, as the page opened.
const restart = () => {
  startRun();
  controls.get('HintNote').hidden = true;
  for (const radio of form1.querySelectorAll('input[name=Option1]')) radio.checked = false;
  form1.querySelector('input[name=Option1]').checked = true;
  closeMessage();
  closeSaving();
  closeMenu();
  apply();
  focusFirst();
};

// 終了: the page closes where the browser lets a page close itself; elsewhere it goes back to
// how it opened.
const end = () => {
  window.close();
  setTimeout(() => {
    if (!window.closed) restart();
  }, 50);
};

const listen = () => {
  // Every click on an option button, the selected one too, and a selection moved with the
  // arrow keys, is a sheet choice; every other control with a handler is a push button. The
  // one designed button without one ends the run. Of the page's own controls, the view's
  // goes to Form1 too.
  for (const control of [...layout.controls, ...layout.pageControls.filter((c) => c.handler)]) {
    const element = controls.get(control.name);
    const target = control.kind === 'OptionButton' ? element.querySelector('input') : element;
    if (control.handler) {
      target.addEventListener('click', () => act(() => click(control.name)));
    } else if (control.kind === 'PushButton') {
      target.addEventListener('click', end);
    }
  }
  controls.get('OpenWorkbook').addEventListener('click', () => input.click());
  for (const [name, { canvas }] of surfaces) listenOnSurface(name, canvas);
  followWindow();
  window.matchMedia?.('print').addEventListener?.('change', (event) => {
    if (event.matches) printFromBrowser();
  });
  window.addEventListener('beforeprint', printFromBrowser);
  window.addEventListener('afterprint', printed);
};

// The page's hooks for its tests and its benchmark: the state as the C++ half gave it, and
// the same pictures as vectors, as PNG and on a canvas of their own, and the layout in use.
const hooks = {
  state: () => state,
  layout: () => layout,
  svg: (name) => svgOf(name),
  png: async (name, zoom) => new Uint8Array(await (await pngOf(name, zoom)).arrayBuffer()),
  canvas: (name, zoom) => pictureCanvas(name, zoom),
  preparePrint: (name) => preparePrint(name ?? handout),
  copy: (name) => copy(name),
  touchLayout: () => inTouchLayout(),
  memoryBytes,
};

// The module is started first (the folder's page fetches its .wasm from here on); while it
// compiles, the controls are built from the layout and laid out once in the page's fonts,
// unseen until the window is fitted to the browser's and the start's state is shown. Where the
// browser cannot run the module (the shell's moduleRuns) or fails to make it, the shell's
// notice says which browsers the page needs; where the device has no face that writes
// Japanese, it says so in a line that its English draws in.
const ready = (instance) => {
  connect(instance);
  listen();
  fit();
  startRun();
  apply();
  warmLoad();
  document.documentElement.classList.remove('starting');
  focusFirst();
  window.hakohige = hooks;
  document.documentElement.dataset.ready = 'true';
  performance.mark('hakohige-ready');
  keepForOffline();
  warm();
};
if (moduleRuns) {
  const moduleStarted = createHakohige({ offerDownload, measureText });
  build();
  layOutInFonts();
  if (drawsJapaneseAsBoxes) pageNotice('noJapaneseFont');
  moduleStarted.then(ready, () => pageNotice('unsupportedBrowser'));
}
