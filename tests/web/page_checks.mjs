// Checks on the page that every browser's test makes the same way, through run(fn, ...args),
// which runs a function in the page (puppeteer's page.evaluate, selenium's executeScript).
import assert from 'node:assert/strict';

// The colour of one pixel of a surface's canvas, at a CSS pixel of its inner area; the page
// is shown at scale 1 and device pixel ratio 1, so CSS and canvas pixels are the same, and
// the canvas holds the surface's border around its inner area.
export function pixelsInPage(name, points) {
  const inset = window.hakohige.layout().controls.find((c) => c.name === name).borderPixels;
  const context = document.getElementById(name).getContext('2d');
  return points.map(([x, y]) => Array.from(context.getImageData(x + inset, y + inset, 1, 1).data.slice(0, 3)));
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

// What of the two pictures lies outside its room, as the page draws them at the designed size
// in the face it has: a text crossing a rule of the table or the surface's edge, a name
// reaching the number line, a tick value less than a third of an em from the next or over
// it, a text below the surface's edge. Each fault a sentence; none where everything is in its room.
export function roomFaults() {
  const { pictures } = window.hakohige.state();
  const { controls } = window.hakohige.layout();
  const faults = [];
  const surface = (name) => {
    const control = controls.find((c) => c.name === name);
    const canvas = window.hakohige.canvas(name, 1);
    const inset = control.borderPixels;
    const { width, height } = { width: control.innerWidth, height: control.innerHeight };
    const { data } = canvas.getContext('2d').getImageData(inset, inset, width, height);
    // Ink: anything darker than the anti-aliasing's faintest shade on white.
    const ink = (x, y) => {
      const i = (y * width + x) * 4;
      return data[i] + data[i + 1] + data[i + 2] < 3 * 245;
    };
    const picture = pictures[name];
    const object = (objectName) => picture.objects.find((o) => o.name === objectName);
    return { width, height, ink, picture, object };
  };
  // Pixels of a column or a row that must hold no ink, but for the places given.
  const clearColumn = (s, x, from, to, except, what) => {
    for (let y = Math.max(from, 0); y < Math.min(to, s.height); ++y) {
      if (!except.includes(y) && s.ink(x, y)) {
        faults.push(`${what}: ink at (${x}, ${y})`);
        return;
      }
    }
  };
  const clearRow = (s, y, from, to, except, what) => {
    for (let x = Math.max(from, 0); x < Math.min(to, s.width); ++x) {
      if (!except.includes(x) && s.ink(x, y)) {
        faults.push(`${what}: ink at (${x}, ${y})`);
        return;
      }
    }
  };

  // A text of no letters that reach below the line (Japanese, digits) stands in its line
  // box, its em box where the designed face's is: no ink a row beyond either edge of it (an
  // ideograph may reach a little past its em box).
  const inItsLine = (s, name) => {
    for (const text of s.picture.texts) {
      if (/[gjpqyQJ()[\],;_|ｇｊｐｑｙＱＪ]/.test(text.text)) continue;
      measurer.font = `${text.size}px ${getComputedStyle(document.body).fontFamily}`;
      const right = text.left + measurer.measureText(text.text).width;
      for (const y of [text.top - 2, text.top + text.size + 1]) {
        clearRow(s, y, text.left, right, [], `${name}: "${text.text}" out of its line`);
      }
    }
  };
  const measurer = document.createElement('canvas').getContext('2d');

  if (pictures.Picture2.shown) {
    const table = surface('Picture2');
    inItsLine(table, 'the table');
    const columns = [0, 1, 2, 3, 4, 5].map((i) => table.object(`Line1(${i})`).pixels[0]);
    const rows = [0, 1].map((k) => table.object(`Line2(${k})`).pixels[1]);
    for (const x of columns) {
      for (const beside of [x - 1, x + 1]) clearColumn(table, beside, 0, table.height, rows, `beside the rule at x ${x}`);
    }
    for (const y of rows) {
      for (const beside of [y - 1, y + 1]) clearRow(table, beside, 0, columns[5], columns, `beside the rule at y ${y}`);
    }
    clearColumn(table, 0, 0, table.height, rows, 'the left edge');
    clearColumn(table, table.width - 1, 0, table.height, [], 'the right edge');
    clearRow(table, 0, 0, table.width, columns, 'the top edge');
    clearRow(table, table.height - 1, 0, table.width, columns, 'the bottom edge');
  }

  if (pictures.Picture3.shown) {
    const plot = surface('Picture3');
    inItsLine(plot, 'the plot');
    const ticks = plot.picture.objects.filter((o) => o.name.startsWith('Line4(') && o.visible);
    const [lineLeft, lineY] = plot.object('Line3(0)').pixels;
    const unitLeft = Math.floor(plot.width - 1000 / 15);
    for (const text of plot.picture.texts) {
      if (text.top < lineY && text.left < lineLeft) {
        // A name, above the number line: ink only left of the line's left end. (A unit broken
        // into lines may stand above the line too, right of its end.)
        for (let x = lineLeft - 1; x < ticks[0].pixels[0] - 1; ++x) {
          clearColumn(plot, x, text.top - 4, text.top + text.size + 8, [], `the name "${text.text}"`);
        }
      }
    }
    // The tick values below the line, left of the unit: the ink of each in the room its
    // advance gives it, in the face that draws it, and a third of an em or more from the ink
    // of the next, so that neighbours never read as one number.
    const values = plot.picture.texts.filter((t) => t.top > lineY && t.left < unitLeft - 1)
      .sort((a, b) => a.left - b.left);
    const measure = document.createElement('canvas').getContext('2d');
    const inkColumns = (from, to, top, size) => {
      const columns = [];
      for (let x = Math.max(Math.floor(from), 0); x < Math.min(Math.ceil(to), unitLeft - 2); ++x) {
        for (let y = top; y < Math.min(top + size + 8, plot.height); ++y) {
          if (plot.ink(x, y)) {
            columns.push(x);
            break;
          }
        }
      }
      return columns;
    };
    let before = null;
    for (const value of values) {
      measure.font = `${value.size}px ${getComputedStyle(document.body).fontFamily}`;
      const end = value.left + measure.measureText(value.text).width;
      const ink = inkColumns(value.left, end + 1, value.top, value.size);
      const name = `the tick value "${value.text.trim()}"`;
      if (ink.length === 0) faults.push(`${name}: no ink`);
      if (before && ink.length > 0) {
        if (before.end > value.left) faults.push(`${name}: over the one before`);
        const between = inkColumns(before.end + 1, value.left, value.top, value.size);
        if (between.length > 0) faults.push(`${name}: ink before it at x ${between[0]}`);
        if (ink[0] - before.lastInk - 1 < value.size / 3) {
          faults.push(`${name}: ${ink[0] - before.lastInk - 1} pixels from the one before`);
        }
      }
      if (ink.length > 0) before = { end, lastInk: ink[ink.length - 1] };
    }
    clearColumn(plot, plot.width - 1, 0, plot.height, [], 'the right edge');
    clearRow(plot, plot.height - 1, 0, plot.width, [], 'the bottom edge');
  }
  return faults;
}

// Each caption of a label, a button and an option button at the largest size at which it
// fits its control, measured in the font that draws it: its control's where it fits, else a
// size at which it fits and one pixel more would not. Each fault a sentence.
export function captionSizeFaults() {
  const faults = [];
  const measure = document.createElement('canvas').getContext('2d');
  for (const element of document.querySelectorAll('#form1 > .label, #form1 > button, #form1 > .option')) {
    const caption = element.querySelector('.caption');
    if (caption.textContent === '') continue;
    const style = getComputedStyle(caption);
    const own = parseFloat(getComputedStyle(element).fontSize);
    const size = parseFloat(style.fontSize);
    const room = caption.clientWidth - 2;
    const widthAt = (pixels) => {
      measure.font = `${pixels}px ${style.fontFamily}`;
      return measure.measureText(caption.textContent).width;
    };
    if (widthAt(size) > room && size > 6) faults.push(`${element.id}: "${caption.textContent}" wider than its room at ${size}px`);
    if (size < own && widthAt(size + 1) <= room) faults.push(`${element.id}: "${caption.textContent}" would fit at ${size + 1}px`);
  }
  return faults;
}

// Each caption of a label, a button and an option button on the baseline of the designed
// face's em box, whatever the face's own ascent and descent: --em-above of its em (the face's
// em box, as the page measured it) below the top of its line, to the 64th of a pixel at which
// layouts place a line. Each fault a sentence.
export function captionBaselineFaults() {
  const faults = [];
  const emAbove = parseFloat(getComputedStyle(document.documentElement).getPropertyValue('--em-above'));
  if (!(emAbove > 0.5 && emAbove < 1)) return [`the em box's ascent is ${emAbove} of an em`];
  for (const element of document.querySelectorAll('#form1 > .label, #form1 > button, #form1 > .option')) {
    const caption = element.querySelector('.caption');
    if (caption.textContent === '') continue;
    // A mark of no size on the baseline.
    const mark = document.createElement('span');
    mark.style.cssText = 'display: inline-block; width: 0; height: 0; vertical-align: baseline;';
    caption.append(mark);
    const baseline = mark.getBoundingClientRect().top - caption.getBoundingClientRect().top;
    mark.remove();
    const size = parseFloat(getComputedStyle(caption).fontSize);
    if (Math.abs(baseline - emAbove * size) > 0.05) {
      faults.push(`${element.id}: "${caption.textContent}" stands on a baseline ${baseline} below its top, not ${emAbove * size}`);
    }
  }
  return faults;
}

// The labels, buttons and option buttons of the designed window as they stand: their boxes
// in CSS pixels and their faces' colours.
export function controlBoxes() {
  return [...document.querySelectorAll('#form1 > .label, #form1 > button, #form1 > .option')].map((element) => {
    const box = element.getBoundingClientRect();
    let kind = 'label';
    if (element.tagName === 'BUTTON') kind = 'button';
    else if (element.classList.contains('option')) kind = 'option';
    return {
      name: element.id, kind, box: [box.left, box.top, box.right, box.bottom].map(Math.round),
      face: getComputedStyle(element).backgroundColor.match(/\d+/g).slice(0, 3).map(Number),
    };
  });
}

// Whether any caption is cut by its control, and whether its ink keeps clear of its
// control's edges, from screenshots at scale 1 and device pixel ratio 1: the page as it is
// beside the page with nothing cut, then the pixels just inside each control's edges (a
// button's inside its border; an option button's but on its indicator's side; a label's
// at its sides, a label being one line of its font high). Each fault a sentence.
export const captionFaults = async (run, screenshot, decodePng) => {
  await run(() => document.activeElement?.blur());
  const shown = decodePng(await screenshot());
  await run(() => {
    const style = document.createElement('style');
    style.id = 'nothing-cut';
    style.textContent = '#form1 > *, #form1 .caption { overflow: visible !important; }';
    document.head.append(style);
  });
  const whole = decodePng(await screenshot());
  await run(() => document.getElementById('nothing-cut').remove());
  const boxes = await run(controlBoxes);
  const captions = Object.fromEntries(await run(() =>
    [...document.querySelectorAll('#form1 > .label')].map((e) => [e.id, e.textContent])));
  const faults = [];
  const differs = (colour, face) => colour.some((v, i) => Math.abs(v - face[i]) > 2);
  // A glyph cut differs from what shows by far more than the engines' anti-aliasing, which
  // WebKit draws a little otherwise once nothing is clipped.
  const cut = (a, b) => a.some((v, i) => Math.abs(v - b[i]) > 96);
  const near = (x, y) =>
    boxes.find(({ box: [l, t, r, b] }) => x >= l - 8 && x < r + 8 && y >= t - 8 && y < b + 8)?.name ?? 'the page';
  search: for (let y = 0; y < shown.height; ++y) {
    for (let x = 0; x < shown.width; ++x) {
      if (cut(shown.at(x, y), whole.at(x, y))) {
        faults.push(`${near(x, y)}: its caption is cut at (${x}, ${y})`);
        break search;
      }
    }
  }
  for (const { name, kind, box: [left, top, right, bottom], face } of boxes) {
    const inset = kind === 'button' ? 1 : 0;
    const sides = [];
    if (kind !== 'label') {
      for (let x = left + inset; x < right - inset; ++x) sides.push([x, top + inset], [x, bottom - 1 - inset]);
    }
    for (let y = top + inset; y < bottom - inset; ++y) {
      if (kind === 'label') sides.push([left, y]);
      sides.push([right - 1 - inset, y]);
    }
    const touched = sides.find(([x, y]) => differs(shown.at(x, y), face));
    if (touched) faults.push(`${name}: its caption touches its edge at (${touched.join(', ')}), ${shown.at(...touched)}`);
    // A label's caption of no letters that reach below the line (Japanese, digits) stands
    // inside it, its em box where the line is, to a row.
    if (kind === 'label' && !/[gjpqyQJ()[\],;ｇｊｐｑｙＱＪ]/.test(captions[name])) {
      const around = shown.at(left - 2, top - 2);
      for (let x = left; x < right; ++x) {
        const outside = [[x, top - 2], [x, bottom + 1]].find(([px, py]) => differs(shown.at(px, py), around));
        if (outside) {
          faults.push(`${name}: its caption stands outside it at (${outside.join(', ')})`);
          break;
        }
      }
    }
  }
  return faults;
};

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
