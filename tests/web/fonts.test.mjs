// The page in the Japanese faces of the devices it is used on, each the browser's only
// Japanese font (a fontconfig file of its own, the face and a basic Latin one): the lesson on
// every sheet of the shipped workbook and of a workbook of long names, units and titles and
// of wide tick values, with every text of the table and the plot inside its room, the tick
// values apart, every caption whole inside its control, clear of its edges, at the largest
// size at which it fits and on the designed face's baseline; the page found the face once and
// looks the same with its list of faces in another order; and on a device with no Japanese
// face, the page says so in a line its English draws in. Chromium in each face; Firefox ESR and
// WebKitGTK in ChromeOS's.
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { setTimeout as sleep } from 'node:timers/promises';
import puppeteer from 'puppeteer-core';
import { Builder, By } from 'selenium-webdriver';

import {
  byName, decodePng, fontsOnly, launchChromium, launchFirefox, longNamesWorkbook, optionButton,
  pageFile, pageUrl, scratch, startWebKit, startXvfb, webkitAtDesignedSize, within,
} from './browsers.mjs';
import { captionBaselineFaults, captionFaults, captionSizeFaults, roomFaults } from './page_checks.mjs';

// Debian's faces with the widest and tallest metrics among those the devices have, and the
// designed face's like: Noto Sans CJK JP (ChromeOS's and Android's) and M PLUS 1 stand 1.16
// em above the baseline and 0.29 below, M PLUS 1 has the widest digits, VL Gothic full-width
// letters and digits an em and blanks half of one, the deepest descent of the faces one em
// high; IPA P Gothic is as the designed face, 0.88 and 0.12. Noto Sans CJK JP and IPA P Gothic
// are in the page's list of faces, M PLUS 1 and VL Gothic stand in as the device's sans-serif.
const faces = ['Noto Sans CJK JP', 'M PLUS 1', 'VL Gothic', 'IPAPGothic'];
const listed = ['Noto Sans CJK JP', 'IPAPGothic'];
const scratchFolder = scratch('fonts');
const sheets = [0, 1, 2, 3, 4, 5];

// The page with its list of faces in another order: the named faces reversed, the generic
// one still last.
const reorderedUrl = (() => {
  const page = readFileSync(pageFile, 'utf8');
  const [element, text] = /<script type="application\/json" id="layout">([^<]*)<\/script>/.exec(page);
  const layout = JSON.parse(text);
  layout.fontFaces = [...layout.fontFaces.filter((face) => face !== 'sans-serif').reverse(), 'sans-serif'];
  const path = join(scratchFolder, 'reordered.html');
  writeFileSync(path, page.replace(element,
    () => `<script type="application/json" id="layout">${JSON.stringify(layout)}</script>`));
  return pathToFileURL(path).href;
})();

// The face the page draws in first, and what it says of the device's faces.
function facesInPage() {
  const notice = document.getElementById('notice');
  return {
    first: getComputedStyle(document.documentElement).getPropertyValue('--faces').split(',')[0].trim(),
    notice: notice.hidden ? null : [...notice.querySelectorAll('p')].map((line) => line.textContent),
    noticeBox: notice.hidden ? null : [notice.getBoundingClientRect().top, notice.getBoundingClientRect().height],
    said: ['noJapaneseFont', 'noJapaneseFontEnglish'].map((key) => window.hakohige.layout().texts[key]),
  };
}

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
      ...(await run(roomFaults)), ...(await run(captionSizeFaults)), ...(await run(captionBaselineFaults)),
      ...(await captionFaults(run, screenshot, decodePng)),
    ];
    faults.push(...found.map((fault) => `${workbook}, sheet ${sheet}: ${fault}`));
  }
  return faults;
};

// The page opened at url, and its screenshots at the start and after ①, ② and ③, with the
// face it draws in first and where the option buttons' indicators stand, which the browser
// draws itself, WebKitGTK with a moving shade.
const stepsSeen = async ({ open, run, click, screenshot }, url) => {
  await open(url);
  const { first } = await run(facesInPage);
  const shots = [await screenshot()];
  for (const button of ['Command2', 'Command3', 'Command4']) {
    await click(byName(button));
    shots.push(await screenshot());
  }
  const indicators = await run(() => [...document.querySelectorAll('#form1 input')].map((input) => {
    const box = input.getBoundingClientRect();
    return [box.left - 2, box.top - 2, box.right + 2, box.bottom + 2];
  }));
  return { first, shots: shots.map(decodePng), indicators };
};
// Where two screenshots differ but for the indicators, each a sentence: by more than the level
// or two by which an engine's anti-aliasing of a text it has painted again can differ (WebKit,
// Chromium), far less than a glyph of another face or moved by a fraction of a pixel differs.
const differences = (seen, other, what) => {
  const faults = [];
  const indicator = (x, y) => seen.indicators.some(([l, t, r, b]) => x >= l && x < r && y >= t && y < b);
  seen.shots.forEach((shot, i) => {
    const again = other.shots[i];
    search: for (let y = 0; y < shot.height; ++y) {
      for (let x = 0; x < shot.width; ++x) {
        if (!indicator(x, y) && shot.at(x, y).some((value, k) => Math.abs(value - again.at(x, y)[k]) > 24)) {
          faults.push(`${what}, step ${i}: (${x}, ${y}) ${shot.at(x, y)} against ${again.at(x, y)}`);
          break search;
        }
      }
    }
  });
  return faults;
};

// The checks of one face alone: the lesson on both workbooks, and the page with its list in
// another order drawing in the same face, pixel for pixel.
const oneFaceChecks = async (side, family) => {
  await side.open(pageUrl);
  const start = await side.run(facesInPage);
  assert.equal(start.notice, null, `${family}: the page says it has no Japanese face`);
  const faults = await lessonFaults({ ...side, workbook: 'データＢ.xlsx' });
  await side.upload(longNamesWorkbook);
  faults.push(...(await lessonFaults({ ...side, workbook: '長い名前.xlsx' })));
  const seen = await stepsSeen(side, pageUrl);
  const reordered = await stepsSeen(side, reorderedUrl);
  // The face found by its name, or where every generic face is it, the device's sans-serif.
  const expected = listed.includes(family) ? [`"${family}"`, 'sans-serif'] : ['sans-serif'];
  assert.ok(expected.includes(seen.first), `${family}: the page draws in ${seen.first} first`);
  assert.equal(reordered.first, seen.first, `${family}: in another order, the page draws in ${reordered.first} first`);
  faults.push(...differences(seen, reordered, `${family}, the list in another order`));
  return faults;
};

// The page on a device with no Japanese face: it gets ready and says so, in Japanese and in
// English, in a line at its top; a screenshot of it to look at.
const noFaceChecks = async (side, name) => {
  await side.open(pageUrl);
  const { notice, noticeBox, said } = await side.run(facesInPage);
  assert.deepEqual(notice, said);
  assert.equal(noticeBox[0], 0);
  assert.ok(noticeBox[1] >= 40, `the notice is ${noticeBox[1]} pixels high`);
  writeFileSync(join(scratchFolder, `${name}-no-japanese-face.png`), await side.screenshot());
};

// A browser driven by puppeteer, at the designed size.
const puppeteerSide = async (browser) => {
  const page = await browser.newPage();
  await page.setViewport({ width: 1351, height: 694, deviceScaleFactor: 1 });
  return {
    open: async (url) => {
      await page.goto(url);
      await page.waitForSelector('html[data-ready]', { timeout: 20000 });
    },
    run: (fn, ...args) => page.evaluate(fn, ...args),
    click: (selector) => page.click(selector),
    screenshot: () => page.screenshot(),
    upload: async (file) => {
      await (await page.$('#workbook-input')).uploadFile(file);
      await page.waitForFunction(() => window.hakohige.state().controls.caption.includes('長い名前.xlsx'));
    },
  };
};
const inPuppeteer = async (launch, check, ...args) => {
  const browser = await launch();
  try {
    return await check(await puppeteerSide(browser), ...args);
  } finally {
    await browser.close();
  }
};
const chromium = (env) => () => launchChromium(puppeteer, scratchFolder, env);
const firefox = (env) => () => launchFirefox(puppeteer, env);

describe('Chromium', () => {
  for (const family of faces) {
    test(`${family} alone`, async () => {
      const env = fontsOnly(family, join(scratchFolder, `chromium-${family}`));
      assert.deepEqual(await inPuppeteer(chromium(env), oneFaceChecks, family), []);
    });
  }
  test('no Japanese face', async () => {
    const env = fontsOnly(null, join(scratchFolder, 'chromium-none'));
    await inPuppeteer(chromium(env), noFaceChecks, 'chromium');
  });
});

describe('Firefox ESR', () => {
  test('Noto Sans CJK JP alone', async () => {
    const env = fontsOnly('Noto Sans CJK JP', join(scratchFolder, 'firefox'));
    assert.deepEqual(await inPuppeteer(firefox(env), oneFaceChecks, 'Noto Sans CJK JP'), []);
  });
  test('no Japanese face', async () => {
    const env = fontsOnly(null, join(scratchFolder, 'firefox-none'));
    await inPuppeteer(firefox(env), noFaceChecks, 'firefox');
  });
});

describe('WebKitGTK', () => {
  const limit = (promise, what) => within(promise, 20000, what);
  // MiniBrowser under an Xvfb of its own, in the fonts given, its page at the designed size.
  const inWebKit = async (env, check, ...args) => {
    const xvfb = await startXvfb();
    const webkit = await startWebKit(scratch('fonts-webkit-home'), xvfb.display, env);
    let driver;
    try {
      driver = await limit(new Builder().usingServer(`http://127.0.0.1:${webkit.port}`)
        .withCapabilities(webkit.capabilities).build(), 'session');
      const run = (fn, ...values) => limit(driver.executeScript(fn, ...values), 'script');
      const side = {
        open: async (url) => {
          await limit(driver.get(url), 'open');
          for (let i = 0; i < 100 && !(await run(() => document.documentElement.dataset.ready === 'true')); ++i) {
            await sleep(100);
          }
          await webkitAtDesignedSize(driver);
          // At scale 1, but where the notice above the window leaves it less room.
          const width = await run(() => document.getElementById('notice').hidden &&
            document.getElementById('form1').getBoundingClientRect().width);
          assert.ok(width === false || width === 1351, `the window is ${width} pixels wide`);
        },
        run,
        click: (selector) => limit(driver.findElement(By.css(selector)).click(), `click ${selector}`),
        // Two frames, so that the screenshot shows the last change.
        screenshot: async () => {
          await limit(driver.executeAsyncScript(
            'const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(done));'), 'frames');
          return Buffer.from(await limit(driver.takeScreenshot(), 'screenshot'), 'base64');
        },
        upload: async (file) => {
          await run(() => { document.getElementById('workbook-input').hidden = false; });
          await limit(driver.findElement(By.css('#workbook-input')).sendKeys(file), 'upload');
          for (let i = 0; i < 50 && !(await run(() => window.hakohige.state().controls.caption.includes('長い名前.xlsx'))); ++i) {
            await sleep(100);
          }
          await run(() => { document.getElementById('workbook-input').hidden = true; });
        },
      };
      return await check(side, ...args);
    } finally {
      await driver?.quit().catch(() => {});
      webkit.stop();
      xvfb.stop();
    }
  };

  test('Noto Sans CJK JP alone', async () => {
    const env = fontsOnly('Noto Sans CJK JP', join(scratchFolder, 'webkit'));
    assert.deepEqual(await inWebKit(env, oneFaceChecks, 'Noto Sans CJK JP'), []);
  });
  test('no Japanese face', async () => {
    const env = fontsOnly(null, join(scratchFolder, 'webkit-none'));
    await inWebKit(env, noFaceChecks, 'webkit');
  });
});
