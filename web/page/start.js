// The start: the clicks wired to Form1, the restart, the hooks for the tests, the module's start.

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
  // one designed button without one ends the run.
  for (const control of layout.controls) {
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
  window.addEventListener('resize', fit);
  coarsePointer?.addEventListener?.('change', fit);
  followPixelRatio();
  window.matchMedia?.('print').addEventListener?.('change', (event) => {
    if (event.matches && printSheet.childElementCount === 0) preparePrint(shownSurfaces());
  });
  window.addEventListener('beforeprint', () => {
    if (printSheet.childElementCount === 0) preparePrint(shownSurfaces());
  });
  window.addEventListener('afterprint', () => printSheet.replaceChildren());
};

const restart = () => {
  const started = startRun();
  controls.get('HintNote').hidden = true;
  for (const radio of form1.querySelectorAll('input[name=Option1]')) radio.checked = false;
  form1.querySelector('input[name=Option1]').checked = true;
  if (dialog.open) dialog.close();
  closeMenu();
  apply(started);
  focusFirst();
};

// The page's hooks for its tests and its benchmark: the state as the C++ half gave it, and
// the same pictures as vectors, as PNG and on a canvas of their own, and the layout in use.
const hooks = {
  state: () => state,
  layout: () => layout,
  svg: (name) => svgOf(name),
  png: async (name, zoom) => new Uint8Array(await (await pngOf(name, zoom)).arrayBuffer()),
  canvas: (name, zoom) => pictureCanvas(name, zoom),
  preparePrint: (names) => preparePrint(names ?? shownSurfaces()),
  copy: (name) => copy(name),
  touchLayout: () => touchLayout,
  memoryBytes,
};

// The lesson on a page of the C++ half's own, step by step while the page is idle (as many
// steps as the idle time leaves room for), its pictures painted aside, so that the pupil's
// first clicks find the code compiled and the texts painted once; a click meanwhile waits for
// one step at most.
const whenIdle = window.requestIdleCallback?.bind(window) ?? ((run) => setTimeout(run, 0));
const warm = () => whenIdle((idle) => {
  do {
    const warmed = warmStep();
    if (!warmed) {
      clearAside();
      document.documentElement.dataset.warm = 'true';
      performance.mark('hakohige-warm');
      return;
    }
    paintAside(warmed);
  } while (idle?.timeRemaining() > 10);
  warm();
}, { timeout: 500 });

// The module is started first (the folder's page fetches its .wasm from here on); while it
// compiles, the controls are built from the layout and laid out once in the page's fonts,
// unseen until the window is fitted to the browser's and the start's state is shown.
const moduleStarted = createHakohige({ offerDownload, measureText });
build();
layOutInFonts();
moduleStarted.then((instance) => {
  module = instance;
  listen();
  fit();
  apply(startRun());
  document.documentElement.classList.remove('starting');
  focusFirst();
  window.hakohige = hooks;
  document.documentElement.dataset.ready = 'true';
  performance.mark('hakohige-ready');
  keepForOffline();
  warm();
});
