// The lesson on a page of the C++ half's own: its first load before the page is ready, so that
// the pupil's first ① finds the code a load runs compiled, clicked at once as the page shows;
// then the rest step by step while the page is idle (as many steps as the idle time leaves
// room for), its pictures painted aside on a canvas that is never shown, as the canvases would
// show them: the pupil's first ② and ③ then find the drawings' code compiled and the first
// painting of each text at each size, which the browser is slow at, done. A click meanwhile
// waits for one step at most.
import { warmFirstLoad, warmMarksOf, warmStep } from './bridge.js';
import { surfaces } from './controls.js';
import { surfaceBox } from './canvas_place.js';
import { paintMarks } from './painting.js';

const asideCanvas = document.createElement('canvas');
const paintAside = (other) => {
  for (const name of surfaces.keys()) {
    if (!other.pictures[name].shown) continue;
    // Where a hidden canvas has no place (the touch layout), there is no size to paint at.
    const box = surfaceBox(name);
    if (box.width > 0) paintMarks(asideCanvas, warmMarksOf(name, box.zoom, box.width, box.height));
  }
};
// Its pixels given back once the lesson aside has run.
const clearAside = () => {
  asideCanvas.width = 0;
  asideCanvas.height = 0;
};

// The lesson's first load, before the page is ready.
export const warmLoad = () => warmFirstLoad();

const whenIdle = window.requestIdleCallback?.bind(window) ?? ((run) => setTimeout(run, 0));
export const warm = () => whenIdle((idle) => {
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
