// The page in Firefox ESR over WebDriver BiDi: the lesson on the sample sheet from file://,
// a workbook opened through the file input, the hint's download, copying the table, the
// canvases following a change of the device pixel ratio, and the served page kept for use
// without the network.
// window.print is never called for real here: Firefox's print dialog would block the page.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, test } from 'node:test';
import puppeteer from 'puppeteer-core';

import {
  byName, downloaded, launchFirefox, nativeLesson, otherWorkbook, pageUrl, scratch,
} from './browsers.mjs';
import { keepsVersionInUse, reopensWithoutNetwork, takesNewVersionWhole } from './offline_checks.mjs';
import { checkPlotPixels, stateInPage } from './page_checks.mjs';

const downloads = scratch('firefox');
let browser;
let context;

const openPage = async (url = pageUrl) => {
  const page = await context.newPage();
  await page.setViewport({ width: 1351, height: 694, deviceScaleFactor: 1 });
  await page.evaluateOnNewDocument(() => {
    window.print = () => {};
  });
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.errors = errors;
  await page.goto(url);
  await page.waitForSelector('html[data-ready]', { timeout: 20000 });
  return page;
};
const state = (page) => page.evaluate(stateInPage);
const run = (page) => (fn, ...args) => page.evaluate(fn, ...args);

before(async () => {
  browser = await launchFirefox(puppeteer);
  // The launch's download setting does not reach Firefox over BiDi; a context's does.
  context = await browser.createBrowserContext({ downloadBehavior: { policy: 'allow', downloadPath: downloads } });
});
after(async () => {
  await browser?.close();
});

test('the lesson on the sample sheet, as the desktop build gives it', async () => {
  const expected = nativeLesson();
  const page = await openPage();
  assert.deepEqual(await state(page), expected[0]);
  for (const [i, button] of ['Command2', 'Command3', 'Command4'].entries()) {
    await page.click(byName(button));
    assert.deepEqual(await state(page), expected[i + 1], button);
  }
  await checkPlotPixels(run(page), expected[3].pictures.Picture3, 'Firefox');
  await page.close();
});

test('a workbook of the pupil\'s, and the hint\'s download', async () => {
  const page = await openPage();
  await (await page.$('#workbook-input')).uploadFile(otherWorkbook);
  await page.waitForFunction(() => window.hakohige.state().controls.caption.includes('自分のデータ.xlsx'));
  for (const button of ['Command2', 'Command3', 'Command4']) await page.click(byName(button));
  const shown = await state(page);
  assert.equal(shown.controls.label1Caption, '自分で集めたデータ');
  await checkPlotPixels(run(page), shown.pictures.Picture3, 'Firefox, opened');
  // The hint downloads the workbook ① reads, under its own name.
  await page.click(byName('Command6'));
  assert.deepEqual(await downloaded(downloads, '自分のデータ.xlsx'), readFileSync(otherWorkbook));
  assert.equal(await page.$eval(`${byName('HintNote')} .caption`, (e) => e.textContent),
    '「自分のデータ.xlsx」をダウンロードしました。端末の表計算アプリで開いてください。');
  await page.close();
});

test('copy: the table reaches the clipboard as text', async () => {
  const page = await openPage();
  for (const button of ['Command2', 'Command3']) await page.click(byName(button));
  await page.focus(byName('Picture2'));
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyC');
  await page.keyboard.up('Control');
  const expected = (await state(page)).tableText;
  await page.waitForFunction(async (text) => (await navigator.clipboard.readText()) === text, {}, expected);
  const types = await page.evaluate(async () => (await navigator.clipboard.read()).flatMap((item) => item.types));
  console.log(`Firefox took: ${types.join(', ')}`);
  assert.ok(types.includes('text/plain'));
  await page.close();
});

// Firefox's emulated device pixel ratio changes as a move to another screen does, with no
// resize (Chromium's emulation sends the page no media query change).
test('a change of the device pixel ratio alone paints the canvases at the new ratio', async () => {
  const page = await openPage();
  for (const button of ['Command2', 'Command3', 'Command4']) await page.click(byName(button));
  await page.evaluate(() => {
    window.resizes = 0;
    window.addEventListener('resize', () => { window.resizes += 1; });
  });
  // At scale 1 the surfaces stand on whole CSS pixels: their canvases hold the whole
  // surface at the ratio.
  const sharpAt = (ratio) => page.waitForFunction((r) => {
    const { controls } = window.hakohige.layout();
    return ['Picture2', 'Picture3'].every((name) => {
      const canvas = document.getElementById(name);
      const control = controls.find((c) => c.name === name);
      return canvas.width === Math.round(control.width * r) &&
        canvas.height === Math.round(control.height * r);
    });
  }, { timeout: 5000 }, ratio);
  for (const ratio of [2, 1.5, 1]) {
    await page.setViewport({ width: 1351, height: 694, deviceScaleFactor: ratio });
    await sharpAt(ratio);
  }
  assert.equal(await page.evaluate(() => window.resizes), 0);
  await checkPlotPixels(run(page), (await state(page)).pictures.Picture3, 'Firefox, back at ratio 1');
  await page.close();
});

test('served, opened once, it opens and reloads with the network gone', () => reopensWithoutNetwork(openPage));
test('a new version on the server replaces the kept one whole at the next visit',
  () => takesNewVersionWhole(openPage, 'firefox'));
test('a page in use keeps its version until it is opened again', () => keepsVersionInUse(openPage, 'firefox'));
