// The page in WebKitGTK (the iPad's engine) through WebKitWebDriver and MiniBrowser under an
// X display of this test's own: the lesson on the sample sheet from file://, a workbook of the
// pupil's, the hint's download, copying the table over http (from file:// a clipboard read
// would wait for the user's answer), and the served page kept for use without the network.
// Every command has a time limit.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { Builder, By } from 'selenium-webdriver';

import {
  byName, downloaded, nativeLesson, otherWorkbook, pageUrl, scratch, serveSite,
  startWebKit, startXvfb, within,
} from './browsers.mjs';
import { keepsVersionInUse, reopensWithoutNetwork, takesNewVersionWhole } from './offline_checks.mjs';
import { checkPlotPixels, stateInPage } from './page_checks.mjs';

const home = scratch('webkit');
let xvfb;
let webkit;
let driver;
let firstWindow;

const limit = (promise, what) => within(promise, 20000, what);
const run = (fn, ...args) => limit(driver.executeScript(fn, ...args), 'script');
const state = () => run(stateInPage);
const click = async (name) => {
  await limit(driver.findElement(By.css(byName(name))).click(), `click ${name}`);
};
const openPage = async (url) => {
  await limit(driver.get(url), 'open');
  for (let i = 0; i < 100; ++i) {
    if (await run(() => document.documentElement.dataset.ready === 'true')) return;
    await sleep(100);
  }
  throw new Error('the page did not get ready');
};

before(async () => {
  xvfb = await startXvfb();
  webkit = await startWebKit(home, xvfb.display);
  driver = await limit(new Builder().usingServer(`http://127.0.0.1:${webkit.port}`)
    .withCapabilities(webkit.capabilities).build(), 'session');
  await limit(driver.manage().window().setRect({ width: 1351, height: 800 }), 'window size');
  firstWindow = await limit(driver.getWindowHandle(), 'window');
});
after(async () => {
  await driver?.quit().catch(() => {});
  webkit?.stop();
  xvfb?.stop();
});

test('the lesson on the sample sheet from file://, as the desktop build gives it', async () => {
  const expected = nativeLesson();
  await openPage(pageUrl);
  assert.deepEqual(await state(), expected[0]);
  for (const [i, button] of ['Command2', 'Command3', 'Command4'].entries()) {
    await click(button);
    assert.deepEqual(await state(), expected[i + 1], button);
  }
  const scale = await run(() => document.getElementById('Picture3').width / 1041);
  if (scale === 1) await checkPlotPixels(run, expected[3].pictures.Picture3, 'WebKit');
});

test('a workbook of the pupil\'s, and the hint\'s download', async () => {
  await openPage(pageUrl);
  await run(() => { document.getElementById('workbook-input').hidden = false; });
  await limit(driver.findElement(By.css('#workbook-input')).sendKeys(otherWorkbook), 'upload');
  for (let i = 0; i < 50; ++i) {
    if ((await state()).controls.caption.includes('自分のデータ.xlsx')) break;
    await sleep(100);
  }
  for (const button of ['Command2', 'Command3', 'Command4']) await click(button);
  assert.equal((await state()).controls.label1Caption, '自分で集めたデータ');
  // The hint downloads the workbook ① reads, under its own name.
  await click('Command6');
  assert.deepEqual(await downloaded(home, '自分のデータ.xlsx'), readFileSync(otherWorkbook));
});

test('copy over http: the table as text', async () => {
  const site = await serveSite();
  try {
    await openPage(site.url);
    for (const button of ['Command2', 'Command3']) await click(button);
    // The menu's first item copies, within the click, as an iPad's tap would.
    await limit(driver.actions().contextClick(driver.findElement(By.css(byName('Picture2')))).perform(), 'menu');
    await limit(driver.findElement(By.css('#menu button')).click(), 'copy');
    // WebKit reads the clipboard only within a click, too.
    await run(() => {
      const reader = document.createElement('button');
      reader.id = 'read-clipboard';
      reader.textContent = 'read';
      reader.style.cssText = 'position:fixed;left:0;top:0;z-index:20';
      reader.addEventListener('click', () => {
        navigator.clipboard.read().then(async (items) => {
          const out = {};
          for (const type of items[0].types) {
            const blob = await items[0].getType(type);
            out[type] = type.startsWith('text/') ? await blob.text() : blob.size;
          }
          window.clipboardRead = out;
        }, (error) => { window.clipboardRead = { error: String(error) }; });
      });
      document.body.append(reader);
    });
    await limit(driver.findElement(By.css('#read-clipboard')).click(), 'read');
    let read = null;
    for (let i = 0; i < 100 && !read; ++i) {
      read = await run(() => window.clipboardRead ?? null);
      await sleep(100);
    }
    assert.equal(await run(() => document.getElementById('message').open), false);
    console.log(`WebKit took: ${JSON.stringify(Object.keys(read))} ${read.error ?? ''}`);
    assert.equal(read['text/plain'], (await state()).tableText);
  } finally {
    site.close();
  }
});

// A tab of its own at an address, as offline_checks.mjs drives a page (puppeteer's names);
// each command goes to that tab. The session's first window stays, so that closing a tab
// never ends the session.
const openTab = async (url) => {
  await limit(driver.switchTo().newWindow('tab'), 'new tab');
  const handle = await driver.getWindowHandle();
  const inTab = (action) => async (...args) => {
    await limit(driver.switchTo().window(handle), 'tab');
    return action(...args);
  };
  const until = async (what, fn, timeout, ...args) => {
    for (const end = Date.now() + timeout; Date.now() < end; await sleep(100)) {
      if (await run(fn, ...args).catch(() => false)) return;
    }
    throw new Error(`${what}: not within ${timeout} ms`);
  };
  await openPage(url);
  return {
    click: inTab((selector) => limit(driver.findElement(By.css(selector)).click(), `click ${selector}`)),
    evaluate: inTab((fn, ...args) => run(fn, ...args)),
    reload: inTab(() => limit(driver.navigate().refresh(), 'reload')),
    waitForSelector: inTab((selector, { timeout }) =>
      until(selector, (s) => document.querySelector(s) !== null, timeout, selector)),
    waitForFunction: inTab((fn, { timeout }, ...args) => until('a function', fn, timeout, ...args)),
    close: inTab(async () => {
      await limit(driver.close(), 'close tab');
      await limit(driver.switchTo().window(firstWindow), 'first window');
    }),
  };
};

test('served, opened once, it opens and reloads with the network gone', () => reopensWithoutNetwork(openTab));
test('a new version on the server replaces the kept one whole at the next visit',
  () => takesNewVersionWhole(openTab, 'webkit'));
test('a page in use keeps its version until it is opened again', () => keepsVersionInUse(openTab, 'webkit'));
