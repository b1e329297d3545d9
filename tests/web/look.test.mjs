// How the page looks on the screen, read from screenshots: every tick and box edge of the plot
// black and of one width at every scale and device pixel ratio (Chromium and Firefox ESR); the controls in the designed
// window's colours, ② and ③ greyed while disabled, the yellow focus ring outside the focused
// control and around each surface (Chromium and WebKitGTK); and by touch, a target of at
// least 24 CSS pixels around every control of the designed window on an iPad in landscape
// and a Chromebook (at device scale 2 and 1.25), the touch layout on an iPad in portrait, and
// the designed window again when the iPad turns back, 終了 last in the band, the surface's menu
// by a long press, and the band on a phone in landscape bringing each step's result into view
// (Chromium); the band at 200 % and 400 % zoom with a mouse (Chromium).
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import puppeteer from 'puppeteer-core';
import { Builder, By } from 'selenium-webdriver';

import {
  byName, decodePng, launchChromium, launchFirefox, optionButton, pageUrl, scratch, startWebKit, startXvfb,
  webkitAtDesignedSize, within,
} from './browsers.mjs';
import { stateInPage } from './page_checks.mjs';

let browser;
let firefox;
before(async () => {
  browser = await launchChromium(puppeteer, scratch('look'));
  firefox = await launchFirefox(puppeteer);
});
after(async () => {
  await browser?.close();
  await firefox?.close();
});

const openPage = async (viewport, inBrowser = browser) => {
  const page = await inBrowser.newPage();
  await page.setViewport(viewport);
  await page.goto(pageUrl);
  await page.waitForSelector('html[data-ready]', { timeout: 15000 });
  return page;
};
const lesson = async (page, press = (selector) => page.click(selector)) => {
  for (const button of ['Command2', 'Command3', 'Command4']) await press(byName(button));
};

// A surface in a screenshot, in device pixels: its box and the zoom of its picture.
function surfaceInPage(name) {
  const canvas = document.getElementById(name);
  const box = canvas.getBoundingClientRect();
  const control = window.hakohige.layout().controls.find((c) => c.name === name);
  const ratio = devicePixelRatio;
  return {
    left: Math.round(box.left * ratio), top: Math.round(box.top * ratio),
    zoom: canvas.width / control.width, border: control.borderPixels,
    objects: window.hakohige.state().pictures[name].objects.filter((o) => o.visible),
  };
}

// The runs of ink along a row or a column of a screenshot: [from, length, black], black when
// every pixel of the run is black.
const runsAlong = (shot, fixed, from, to, across) => {
  const runs = [];
  let run = null;
  for (let at = from; at < to; ++at) {
    const colour = across ? shot.at(at, fixed) : shot.at(fixed, at);
    const inked = colour.some((v) => v < 250);
    if (inked && !run) run = { from: at, length: 0, black: true };
    if (inked) {
      run.length += 1;
      run.black &&= colour.every((v) => v === 0);
    } else if (run) {
      runs.push(run);
      run = null;
    }
  }
  if (run) runs.push(run);
  return runs;
};

describe('lines on whole device pixels', () => {
  for (const [engine, scale, ratio] of [0.76, 1, 1.42].flatMap((scale) => [1, 1.5, 2].flatMap((ratio) =>
    [['Chromium', scale, ratio], ['Firefox', scale, ratio]]))) {
    test(`${engine}, scale ${scale}, device pixel ratio ${ratio}: every tick and box edge black, of one width`, async () => {
      const page = await openPage({
        width: Math.round(1351 * scale), height: Math.round(694 * scale) + 100, deviceScaleFactor: ratio,
      }, engine === 'Chromium' ? browser : firefox);
      await lesson(page);
      await page.evaluate(() => document.activeElement?.blur());
      const shot = decodePng(await page.screenshot());
      const plot = await page.evaluate(surfaceInPage, 'Picture3');
      // From a designed pixel of the inner area to a device pixel of the screenshot, near enough
      // to find a line of it.
      const at = (designed, start) => start + Math.round((plot.border + designed) * plot.zoom);
      const ticks = plot.objects.filter((o) => o.name.startsWith('Line4('));
      const [, tickTop, , tickBottom] = ticks[0].pixels;
      const row = at((tickTop + tickBottom) / 2, plot.top);
      // Along the tick marks, clear of the surface's border.
      const tickRuns = runsAlong(shot, row, at(8, plot.left), at(1029, plot.left), true);
      assert.equal(tickRuns.length, ticks.length, JSON.stringify(tickRuns));
      assert.ok(tickRuns.every((run) => run.black), `every tick black: ${JSON.stringify(tickRuns)}`);
      assert.equal(new Set(tickRuns.map((run) => run.length)).size, 1, `one width: ${JSON.stringify(tickRuns)}`);
      // Each box's four edges, across its upper quarter and down a quarter of its width in.
      for (const k of [0, 1]) {
        const [left, top, width, height] = plot.objects.find((o) => o.name === `Shape1(${k})`).pixels;
        const median = plot.objects.find((o) => o.name === `Line7(${k})`).pixels[0];
        const across = runsAlong(shot, at(top + height / 4, plot.top), at(left - 1, plot.left), at(left + width + 1, plot.left), true);
        const downAt = Math.abs(median - (left + width / 4)) > 3 ? left + width / 4 : left + (3 * width) / 4;
        const down = runsAlong(shot, at(downAt, plot.left), at(top - 1, plot.top), at(top + height + 1, plot.top), false);
        const edges = [across[0], across.at(-1), down[0], down.at(-1)];
        assert.ok(edges.every((run) => run.black), `box ${k}: ${JSON.stringify(edges)}`);
        assert.equal(new Set(edges.map((run) => run.length)).size, 1, `box ${k}, four edges alike: ${JSON.stringify(edges)}`);
        assert.equal(edges[0].length, tickRuns[0].length, `box ${k}, as wide as a tick`);
      }
      await page.close();
    });
  }
});

// The controls' colours and the focus ring, in a browser at scale 1 and device pixel ratio 1:
// run(fn) runs a function in the page, shoot() takes a screenshot as PNG bytes.
function controlLook(names) {
  return names.map((name) => {
    const element = document.getElementById(name);
    const style = getComputedStyle(element);
    const box = element.getBoundingClientRect();
    return {
      name, colour: style.color, face: style.backgroundColor, disabled: element.disabled ?? false,
      box: [box.left, box.top, box.right, box.bottom].map(Math.round),
    };
  });
}
const darkest = (shot, [left, top, right, bottom]) => {
  let least = 255;
  for (let y = top + 2; y < bottom - 2; ++y) {
    for (let x = left + 2; x < right - 2; ++x) least = Math.min(least, ...shot.at(x, y));
  }
  return least;
};
const checkColours = async (run, shoot, click, engine) => {
  const buttons = ['Command2', 'Command3', 'Command4', 'Command6', 'Command1'];
  const atStart = await run(controlLook, buttons);
  const shot = decodePng(await shoot());
  for (const look of atStart) {
    assert.equal(look.face, 'rgb(240, 240, 240)', `${engine}: ${look.name}'s face`);
    const disabled = look.name === 'Command3' || look.name === 'Command4';
    assert.equal(look.disabled, disabled, `${engine}: ${look.name}`);
    assert.equal(look.colour, disabled ? 'rgb(160, 160, 160)' : 'rgb(0, 0, 0)', `${engine}: ${look.name}'s caption`);
    const least = darkest(shot, look.box);
    if (disabled) assert.ok(least >= 150, `${engine}: ${look.name} shows grey, its darkest ${least}`);
    else assert.ok(least <= 60, `${engine}: ${look.name} shows black, its darkest ${least}`);
    assert.deepEqual(shot.at(look.box[0] + 2, look.box[1] + 2), [240, 240, 240], `${engine}: ${look.name}'s face`);
  }
  await click(byName('Command2'));
  await click(byName('Command3'));
  const enabled = await run(controlLook, ['Command3', 'Command4']);
  const after = decodePng(await shoot());
  for (const look of enabled) {
    assert.equal(look.colour, 'rgb(0, 0, 0)', `${engine}: ${look.name} enabled`);
    assert.ok(darkest(after, look.box) <= 60, `${engine}: ${look.name} shows black once enabled`);
  }
  const options = await run(controlLook, ['Option1(0)', 'Option1(5)']);
  for (const look of options) {
    assert.equal(look.face, 'rgb(240, 240, 240)', `${engine}: ${look.name}'s face`);
    assert.equal(look.colour, 'rgb(0, 0, 0)', `${engine}: ${look.name}'s caption`);
  }
};
// The ring: a pixel of the window's green, then two of yellow, outside each edge's middle.
const checkRing = async (run, shoot, focus, name, engine) => {
  await focus(name);
  const [look] = await run(controlLook, [name]);
  const shot = decodePng(await shoot());
  const [left, top, right, bottom] = look.box;
  const middleX = Math.round((left + right) / 2);
  const middleY = Math.round((top + bottom) / 2);
  const outward = [
    (d) => [left - 1 - d, middleY], (d) => [right + d, middleY],
    (d) => [middleX, top - 1 - d], (d) => [middleX, bottom + d],
  ];
  for (const side of outward) {
    assert.deepEqual(shot.at(...side(0)), [0, 128, 0], `${engine}: ${name}, the gap at ${side(0)}`);
    for (const d of [1, 2]) assert.deepEqual(shot.at(...side(d)), [255, 255, 0], `${engine}: ${name}, the ring at ${side(d)}`);
    assert.notDeepEqual(shot.at(...side(3)), [255, 255, 0], `${engine}: ${name}, two pixels of ring at ${side(3)}`);
  }
};

describe('the controls as the designed window shows them', () => {
  test('Chromium: colours, ② and ③ greyed while disabled, the ring', async () => {
    const page = await openPage({ width: 1351, height: 694, deviceScaleFactor: 1 });
    const run = (fn, ...args) => page.evaluate(fn, ...args);
    const shoot = () => page.screenshot();
    await run(() => document.activeElement?.blur());
    await checkColours(run, shoot, (selector) => page.click(selector), 'Chromium');
    await page.click(byName('Command4'));
    const focus = (name) => page.evaluate((n) => (document.querySelector(`[id="${n}"] input`) ?? document.getElementById(n)).focus(), name);
    for (const name of ['Command2', 'Command1', 'Option1(0)', 'Picture2', 'Picture3']) {
      await checkRing(run, shoot, focus, name, 'Chromium');
    }
    // The ring follows the keys.
    await page.focus(byName('Command2'));
    await page.keyboard.press('Tab');
    await checkRing(run, shoot, async () => {}, 'Command1', 'Chromium, by Tab');
    await page.close();
  });

  test('WebKitGTK: colours, ② and ③ greyed while disabled, the ring', async () => {
    const xvfb = await startXvfb();
    const webkit = await startWebKit(scratch('look-webkit'), xvfb.display);
    const limit = (promise, what) => within(promise, 20000, what);
    let driver;
    try {
      driver = await limit(new Builder().usingServer(`http://127.0.0.1:${webkit.port}`)
        .withCapabilities(webkit.capabilities).build(), 'session');
      await limit(driver.get(pageUrl), 'open');
      const run = (fn, ...args) => limit(driver.executeScript(fn, ...args), 'script');
      for (let i = 0; i < 100 && !(await run(() => document.documentElement.dataset.ready === 'true')); ++i) {
        await sleep(100);
      }
      await webkitAtDesignedSize(driver);
      const shoot = async () => {
        await limit(driver.executeAsyncScript(
          'const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(done));'), 'frames');
        return Buffer.from(await limit(driver.takeScreenshot(), 'screenshot'), 'base64');
      };
      const click = (selector) => limit(driver.findElement(By.css(selector)).click(), `click ${selector}`);
      await run(() => document.activeElement?.blur());
      await checkColours(run, shoot, click, 'WebKit');
      await click(byName('Command4'));
      const focus = (name) => run((n) => (document.querySelector(`[id="${n}"] input`) ?? document.getElementById(n)).focus(), name);
      for (const name of ['Command2', 'Command1', 'Option1(0)', 'Picture2', 'Picture3']) {
        await checkRing(run, shoot, focus, name, 'WebKit');
      }
    } finally {
      await driver?.quit().catch(() => {});
      webkit.stop();
      xvfb.stop();
    }
  });
});

// The browser's zoom as the page sees it, which is how Chromium zooms a page (headless Chromium
// lets no test reach its zoom itself): the window's CSS pixels divided by the zoom, the device
// pixel ratio multiplied by it, a resize and a change of the ratio. With a mouse, on a 1366 by
// 768 screen: at 100 % the designed window; at 200 % it would draw its captions at 6 CSS
// pixels, and at 400 % at 3, so the page lays itself out in the band, its captions growing
// with the zoom, the plot at the window's width and nothing wider than the window; at 100 %
// again the designed window.
function captionsInPage() {
  const scale = document.getElementById('form1').getBoundingClientRect().width / document.getElementById('form1').offsetWidth;
  const sizes = [...document.querySelectorAll('#form1 > :not(.output) .caption')]
    .filter((caption) => caption.textContent !== '' && caption.offsetParent)
    .map((caption) => parseFloat(getComputedStyle(caption).fontSize) * scale);
  return {
    touch: window.hakohige.touchLayout(), smallest: Math.min(...sizes), ratio: devicePixelRatio,
    widest: Math.max(...[...document.querySelectorAll('#form1 > *')].map((e) => e.getBoundingClientRect().right)),
    scrollWidth: document.documentElement.scrollWidth, width: innerWidth,
  };
}
describe('the browser\'s zoom', () => {
  test('Chromium on a 1366 by 768 screen at 100 %, 200 %, 400 % and 100 % again', async () => {
    const zoomed = (zoom) => ({ width: Math.floor(1366 / zoom), height: Math.floor(768 / zoom), deviceScaleFactor: zoom });
    const page = await openPage(zoomed(1));
    let before = null;
    for (const zoom of [1, 2, 4, 1]) {
      await page.setViewport(zoomed(zoom));
      await page.waitForFunction((band) => window.hakohige.touchLayout() === band, { timeout: 5000 }, zoom > 1);
      const seen = await page.evaluate(captionsInPage);
      const what = `${zoom * 100} %: ${JSON.stringify(seen)}`;
      assert.equal(seen.ratio, zoom, what);
      assert.ok(seen.smallest >= 7, `${what}: every caption readable`);
      assert.ok(seen.scrollWidth <= seen.width && seen.widest <= seen.width + 0.5, `${what}: nothing wider than the window`);
      // In device pixels, the captions grow with the zoom.
      if (before && zoom > before.ratio) {
        assert.ok(seen.smallest * seen.ratio >= before.smallest * before.ratio * 2 - 1, `${what}: larger than at ${before.ratio * 100} %`);
      }
      before = seen;
      if (zoom === 4) {
        await lesson(page);
        await page.waitForFunction(inView, { timeout: 5000 }, 'Picture3');
        const plot = await page.evaluate(() => document.getElementById('Picture3').getBoundingClientRect().width);
        assert.ok(plot >= Math.floor(1366 / zoom) - 17, `the plot at the window's width: ${plot}`);
      }
    }
    // The designed window again, at its scale.
    const form = await page.evaluate(() => document.getElementById('form1').getBoundingClientRect().width);
    assert.ok(Math.abs(form - 1351 * Math.min(1366 / 1351, 768 / 694)) < 1, `${form}`);
    await page.close();
  });
});

// Every button and option button's target as the page gives it where the pointer is coarse:
// the control's box and what its target reaches beyond it, in CSS pixels.
function targetsInPage() {
  return [...document.querySelectorAll('#form1 > button, #form1 > .option')].map((element) => {
    const box = element.getBoundingClientRect();
    const reach = getComputedStyle(element, '::before');
    // The reach is in the designed window's pixels, which the window's scale makes smaller.
    const scale = box.width / element.offsetWidth;
    const border = element.tagName === 'BUTTON' ? 1 : 0;
    const beyond = (side) => (reach.content === 'none' ? 0 : -(parseFloat(reach[side]) + border) * scale);
    const target = [box.left - beyond('left'), box.top - beyond('top'), box.right + beyond('right'), box.bottom + beyond('bottom')];
    // What a touch finds at the target's corners, a little inside (where two targets meet, the
    // browser draws their edges on device pixels), and at its middle.
    const inside = 1.5;
    const points = [[target[0] + inside, target[1] + inside], [target[2] - inside, target[1] + inside],
      [target[0] + inside, target[3] - inside], [target[2] - inside, target[3] - inside],
      [(target[0] + target[2]) / 2, (target[1] + target[3]) / 2]];
    const found = points.map(([x, y]) => document.elementFromPoint(x, y)?.closest('#form1 > *')?.id ?? null);
    return { name: element.id, target, found };
  });
}

// Where each control of the page stands, top to bottom: [name, left, top, right, bottom].
function placedInPage() {
  return [...document.querySelectorAll('#form1 > *')]
    .filter((e) => !e.hidden && !e.classList.contains('row-break') && e.id)
    .map((e) => { const b = e.getBoundingClientRect(); return [e.id, b.left, b.top, b.right, b.bottom]; })
    .sort((a, b) => a[2] - b[2] || a[1] - b[1]);
}
// Whether a control stands wholly in the browser's window (to the half pixel a fractional
// scroll leaves).
function inView(name) {
  const box = document.getElementById(name).getBoundingClientRect();
  return box.top >= -0.5 && box.bottom <= innerHeight + 0.5;
}

describe('by touch', () => {
  const touch = (width, height, deviceScaleFactor = 2) => ({ width, height, deviceScaleFactor, hasTouch: true, isMobile: true });

  for (const [what, width, height, ratio] of [['an iPad in landscape', 1180, 820, 2], ['a Chromebook', 1366, 768, 2],
    ['a Chromebook at device scale 1.25', 1366, 768, 1.25]]) {
    test(`${what}: the designed window, every control a target of 24 CSS pixels or more`, async () => {
      const page = await openPage(touch(width, height, ratio));
      assert.equal(await page.evaluate(() => window.hakohige.touchLayout()), false);
      const targets = await page.evaluate(targetsInPage);
      assert.equal(targets.length, 13); // the designed eleven, 「ブックを開く…」 and 「くわしく見る」
      for (const { name, target: [left, top, right, bottom], found } of targets) {
        assert.ok(right - left >= 24 - 1e-3 && bottom - top >= 24 - 1e-3, `${name}: ${right - left} by ${bottom - top}`);
        assert.deepEqual(found, Array(5).fill(name), `${name}: a touch anywhere on its target presses it`);
      }
      // Where there is room, the comfortable size: 終了, alone at the top right.
      const end = targets.find((t) => t.name === 'Command1').target;
      assert.ok(end[3] - end[1] >= 44 - 1e-3, `終了: ${end[3] - end[1]} high`);
      // What is drawn stays at its designed place and size.
      const form = await page.evaluate(() => document.getElementById('form1').getBoundingClientRect().width);
      assert.ok(Math.abs(form - 1351 * Math.min(width / 1351, height / 694)) < 1);
      // A tap on the edge of a sheet's target chooses the sheet.
      const sheet = targets.find((t) => t.name === 'Option1(4)').target;
      await page.touchscreen.tap((sheet[0] + sheet[2]) / 2, sheet[3] - 1);
      assert.equal((await page.evaluate(stateInPage)).sheetName, 'データ４');
      await page.close();
    });
  }

  // A phone in landscape shows little more than the band: each step's result is brought into
  // view, smoothly, or at once where the pupil asked for less motion.
  for (const [how, motion] of [['smoothly', 'no-preference'], ['at once', 'reduce']]) {
    test(`a phone in landscape: the band layout brings each step's result into view, ${how}`, async () => {
      const page = await browser.newPage();
      await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: motion }]);
      await page.setViewport(touch(844, 390, 3));
      await page.goto(pageUrl);
      await page.waitForSelector('html[data-ready]', { timeout: 15000 });
      assert.equal(await page.evaluate(() => window.hakohige.touchLayout()), true);
      for (const [step, result] of [['Command2', 'Label1'], ['Command3', 'Picture2'], ['Command4', 'Picture3']]) {
        await page.tap(byName(step));
        await page.waitForFunction(inView, { timeout: 5000 }, result);
      }
      assert.equal((await page.evaluate(stateInPage)).pictures.Picture3.shown, true);
      await page.close();
    });
  }

  test('an iPad in portrait: the touch layout, and the designed window again in landscape', async () => {
    const page = await openPage(touch(820, 1180));
    assert.equal(await page.evaluate(() => window.hakohige.touchLayout()), true);
    await lesson(page, (selector) => page.tap(selector));
    assert.equal((await page.evaluate(stateInPage)).pictures.Picture3.shown, true);
    const placed = await page.evaluate(() => Object.fromEntries([...document.querySelectorAll('#form1 > *')]
      .filter((e) => !e.hidden && !e.classList.contains('row-break'))
      .map((e) => { const b = e.getBoundingClientRect(); return [e.id, [b.left, b.top, b.right, b.bottom]]; })));
    // Every control a fingertip's comfortable size, in the band above the title.
    for (const name of ['Command1', 'Command2', 'Command3', 'Command4', 'Command6', 'OpenWorkbook',
      ...[0, 1, 2, 3, 4, 5].map((i) => `Option1(${i})`)]) {
      const [left, top, right, bottom] = placed[name];
      assert.ok(right - left >= 44 && bottom - top >= 44, `${name}: ${right - left} by ${bottom - top}`);
      assert.ok(bottom <= placed.Label1[1], `${name} above the title`);
    }
    // The title, the table and the plot below one another at the window's width, using its
    // height.
    for (const name of ['Label1', 'Picture2', 'Picture3']) {
      const [left, , right] = placed[name];
      assert.ok(left <= 16 && right >= 820 - 16, `${name} at the window's width: ${placed[name]}`);
    }
    assert.ok(placed.Label1[3] <= placed.Picture2[1] && placed.Picture2[3] <= placed.Picture3[1]);
    assert.ok(placed.Picture3[3] > 900, `the plot ends at ${placed.Picture3[3]} of 1180`);
    // Its lines on device pixels there too.
    await page.evaluate(() => document.activeElement?.blur());
    const shot = decodePng(await page.screenshot());
    const plot = await page.evaluate(surfaceInPage, 'Picture3');
    const ticks = plot.objects.filter((o) => o.name.startsWith('Line4('));
    const row = plot.top + Math.round((plot.border + (ticks[0].pixels[1] + ticks[0].pixels[3]) / 2) * plot.zoom);
    const runs = runsAlong(shot, row, plot.left + Math.round(8 * plot.zoom), plot.left + Math.round(1029 * plot.zoom), true);
    assert.equal(runs.length, ticks.length);
    assert.ok(runs.every((run) => run.black) && new Set(runs.map((run) => run.length)).size === 1, JSON.stringify(runs));
    // 終了 last in the band, below every other control, where no finger that misses ① finds it.
    const band = (await page.evaluate(placedInPage)).filter(([name]) => !['Label1', 'Picture2', 'Picture3'].includes(name));
    assert.equal(band.at(-1)[0], 'Command1', `the band's order: ${band.map(([name]) => name)}`);
    assert.ok(band.slice(0, -1).every(([, , , , bottom]) => bottom <= placed.Command1[1]), '終了 in a line of its own');
    // A long press on the plot opens its menu, each item a fingertip's comfortable height, and
    // leaves the focus in it: the arrows move along it and Escape closes it.
    const [left, top, right, bottom] = placed.Picture3;
    await page.touchscreen.touchStart((left + right) / 2, (top + bottom) / 2);
    await sleep(800);
    await page.touchscreen.touchEnd();
    const menu = () => page.evaluate(() => ({
      hidden: document.getElementById('menu').hidden,
      focused: [...document.querySelectorAll('#menu button')].indexOf(document.activeElement),
      heights: [...document.querySelectorAll('#menu button')].map((item) => item.getBoundingClientRect().height),
    }));
    const opened = await menu();
    assert.equal(opened.hidden, false);
    assert.ok(opened.heights.length > 0 && opened.heights.every((height) => height >= 44), `the items' heights: ${opened.heights}`);
    assert.equal(opened.focused, 0, 'the focus on the first item after the release');
    await page.keyboard.press('ArrowDown');
    assert.equal((await menu()).focused, 1, 'the arrows reach the menu');
    await page.keyboard.press('Escape');
    assert.equal((await menu()).hidden, true, 'Escape reaches the menu');
    // Turned back: the designed window, the plot at its designed place.
    await page.setViewport(touch(1180, 820));
    await page.waitForFunction(() => !document.documentElement.classList.contains('touch'));
    const back = await page.evaluate(() => {
      const form = document.getElementById('form1').getBoundingClientRect();
      const plot = document.getElementById('Picture3').getBoundingClientRect();
      return { scale: form.width / 1351, left: plot.left - form.left, top: plot.top - form.top, width: plot.width };
    });
    assert.ok(Math.abs(back.left - 280 * back.scale) < 1 && Math.abs(back.top - 328 * back.scale) < 1, JSON.stringify(back));
    assert.ok(Math.abs(back.width - 1041 * back.scale) < 1, JSON.stringify(back));
    await page.tap(optionButton(0));
    assert.equal((await page.evaluate(stateInPage)).sheetName, 'サンプル');
    await page.close();
  });
});
