// The page in the Japanese faces of the devices it is used on, each the browser's only
// Japanese font (a fontconfig file of its own, the face and a basic Latin one): the lesson on
// every sheet of the shipped workbook and of a workbook of long names, units and titles and
// of wide tick values, with every text of the table and the plot inside its room, the tick
// values apart, every caption whole inside its control and clear of its edges, at the largest
// size at which it fits. Chromium in each face; Firefox ESR and WebKitGTK in ChromeOS's.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import puppeteer from 'puppeteer-core';
import { Builder, By } from 'selenium-webdriver';

import {
  byName, decodePng, fontsOnly, launchChromium, launchFirefox, longNamesWorkbook, optionButton,
  pageUrl, scratch, startWebKit, startXvfb, webkitAtDesignedSize, within,
} from './browsers.mjs';
import { captionFaults, captionSizeFaults, roomFaults } from './page_checks.mjs';

// Debian's faces with the widest and tallest metrics among those the devices have, and the
// designed face's like: Noto Sans CJK JP (ChromeOS's and Android's) and M PLUS 1 stand 1.16
// em above the baseline and 0.29 below, M PLUS 1 has the widest digits, VL Gothic full-width
// letters and digits an em and blanks half of one, the deepest descent of the faces one em
// high; IPA P Gothic is as the designed face, 0.88 and 0.12.
const faces = ['Noto Sans CJK JP', 'M PLUS 1', 'VL Gothic', 'IPAPGothic'];
const scratchFolder = scratch('fonts');
const sheets = [0, 1, 2, 3, 4, 5];

// The lesson on each sheet of the workbook open in the page: the faults of every kind that
// the checks find, each named by its sheet, none where all is well.
const lessonFaults = async ({ run, click, screenshot, workbook }) => {
  const faults = [];
  for (const sheet of sheets) {
    await click(optionButton(sheet));
    for (const button of ['Command2', 'Command3', 'Command4']) await click(byName(button));
    const message = await run(() => window.hakohige.state().message);
    assert.equal(message, null, `${workbook}, sheet ${sheet}: ${message?.text}`);
    const found = [
      ...(await run(roomFaults)), ...(await run(captionSizeFaults)),
      ...(await captionFaults(run, screenshot, decodePng)),
    ];
    faults.push(...found.map((fault) => `${workbook}, sheet ${sheet}: ${fault}`));
  }
  return faults;
};

// The lesson in a browser driven by puppeteer, at the designed size: both workbooks' faults.
const puppeteerFaults = async (browser) => {
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1351, height: 694, deviceScaleFactor: 1 });
    await page.goto(pageUrl);
    await page.waitForSelector('html[data-ready]', { timeout: 20000 });
    const browserSide = {
      run: (fn, ...args) => page.evaluate(fn, ...args),
      click: (selector) => page.click(selector),
      screenshot: () => page.screenshot(),
    };
    const faults = await lessonFaults({ ...browserSide, workbook: 'データＢ.xlsx' });
    await (await page.$('#workbook-input')).uploadFile(longNamesWorkbook);
    await page.waitForFunction(() => window.hakohige.state().controls.caption.includes('長い名前.xlsx'));
    faults.push(...(await lessonFaults({ ...browserSide, workbook: '長い名前.xlsx' })));
    return faults;
  } finally {
    await browser.close();
  }
};

describe('Chromium', () => {
  for (const family of faces) {
    test(`${family} alone`, async () => {
      const env = fontsOnly(family, join(scratchFolder, `chromium-${family}`));
      assert.deepEqual(await puppeteerFaults(await launchChromium(puppeteer, scratchFolder, env)), []);
    });
  }
});

describe('Firefox ESR', () => {
  test('Noto Sans CJK JP alone', async () => {
    const env = fontsOnly('Noto Sans CJK JP', join(scratchFolder, 'firefox'));
    assert.deepEqual(await puppeteerFaults(await launchFirefox(puppeteer, env)), []);
  });
});

describe('WebKitGTK', () => {
  let xvfb;
  let webkit;
  let driver;
  const limit = (promise, what) => within(promise, 20000, what);
  before(async () => {
    const env = fontsOnly('Noto Sans CJK JP', join(scratchFolder, 'webkit'));
    xvfb = await startXvfb();
    webkit = await startWebKit(scratch('fonts-webkit-home'), xvfb.display, env);
    driver = await limit(new Builder().usingServer(`http://127.0.0.1:${webkit.port}`)
      .withCapabilities(webkit.capabilities).build(), 'session');
  });
  after(async () => {
    await driver?.quit().catch(() => {});
    webkit?.stop();
    xvfb?.stop();
  });

  test('Noto Sans CJK JP alone', async () => {
    const run = (fn, ...args) => limit(driver.executeScript(fn, ...args), 'script');
    await limit(driver.get(pageUrl), 'open');
    for (let i = 0; i < 100 && !(await run(() => document.documentElement.dataset.ready === 'true')); ++i) {
      await sleep(100);
    }
    await webkitAtDesignedSize(driver);
    assert.equal(await run(() => document.getElementById('form1').getBoundingClientRect().width), 1351);
    const browserSide = {
      run,
      click: (selector) => limit(driver.findElement(By.css(selector)).click(), `click ${selector}`),
      // Two frames, so that the screenshot shows the last change.
      screenshot: async () => {
        await limit(driver.executeAsyncScript(
          'const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(done));'), 'frames');
        return Buffer.from(await limit(driver.takeScreenshot(), 'screenshot'), 'base64');
      },
    };
    const faults = await lessonFaults({ ...browserSide, workbook: 'データＢ.xlsx' });
    await run(() => { document.getElementById('workbook-input').hidden = false; });
    await limit(driver.findElement(By.css('#workbook-input')).sendKeys(longNamesWorkbook), 'upload');
    for (let i = 0; i < 50 && !(await run(() => window.hakohige.state().controls.caption.includes('長い名前.xlsx'))); ++i) {
      await sleep(100);
    }
    await run(() => { document.getElementById('workbook-input').hidden = true; });
    faults.push(...(await lessonFaults({ ...browserSide, workbook: '長い名前.xlsx' })));
    assert.deepEqual(faults, []);
  });
});
