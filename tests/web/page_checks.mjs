// Checks on the page that every browser's test makes the same way, through run(fn, ...args),
// which runs a function in the page (puppeteer's page.evaluate, selenium's executeScript).
import assert from 'node:assert/strict';

// The colour of one pixel of a surface's canvas, at a CSS pixel of its inner area; the page
// is shown at scale 1 and device pixel ratio 1, so CSS and canvas pixels are the same.
export function pixelsInPage(name, points) {
  const context = document.getElementById(name).getContext('2d');
  return points.map(([x, y]) => Array.from(context.getImageData(x, y, 1, 1).data.slice(0, 3)));
}

const dark = ([r, g, b]) => r + g + b < 3 * 100;
const light = ([r, g, b]) => r + g + b > 3 * 200;

// Points of Picture3 that must be dark or light where the kept picture puts its objects: each
// box's top left corner and left edge, both columns of each median mark, each shown tick mark,
// and inside each box, away from its median mark, white.
export const plotPoints = (picture) => {
  const object = (name) => picture.objects.find((o) => o.name === name);
  const darkAt = [];
  const lightAt = [];
  for (const k of [0, 1]) {
    const [left, top, width, height] = object(`Shape1(${k})`).pixels;
    darkAt.push([left, top], [left, top + Math.floor(height / 2)]);
    const [x, y1, , y2] = object(`Line7(${k})`).pixels;
    darkAt.push([x - 1, Math.floor((y1 + y2) / 2)], [x, Math.floor((y1 + y2) / 2)]);
    if (width > 8 && Math.abs(x - left) > 4) lightAt.push([left + 2, top + 3]);
  }
  for (const tick of picture.objects.filter((o) => o.name.startsWith('Line4(') && o.visible)) {
    const [x, y1, , y2] = tick.pixels;
    darkAt.push([x, Math.min(y1, y2) + 4]);
  }
  return { darkAt, lightAt };
};

export const checkPlotPixels = async (run, picture, what) => {
  const { darkAt, lightAt } = plotPoints(picture);
  const colours = await run(pixelsInPage, 'Picture3', [...darkAt, ...lightAt]);
  darkAt.forEach((point, i) => assert.ok(dark(colours[i]), `${what}: dark at ${point}, ${colours[i]}`));
  lightAt.forEach((point, i) =>
    assert.ok(light(colours[darkAt.length + i]), `${what}: light at ${point}, ${colours[darkAt.length + i]}`));
};

// The state as the page's C++ half gave it last.
export function stateInPage() {
  return window.hakohige.state();
}

// The page's service worker once it is active and no new version is installing (an update
// asked for here too, so that one on the server has been seen): the versions of the caches it
// keeps, and whether a whole new version waits.
export async function settledWorkerInPage() {
  const registration = await navigator.serviceWorker.ready;
  await registration.update().catch(() => {});
  for (let worker = registration.installing; worker; worker = registration.installing) {
    await new Promise((resolve) => worker.addEventListener('statechange', resolve, { once: true }));
  }
  return {
    versions: (await caches.keys()).map((name) => name.split(' ').at(-1)),
    waiting: registration.waiting !== null,
  };
}

// Every node of an accessibility tree (puppeteer's snapshot), depth first.
export const treeNodes = (node) => [node, ...(node.children ?? []).flatMap(treeNodes)];
