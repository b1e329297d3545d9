// Screenshots of the page after ①, ② and ③ in the three browsers at the sizes of the devices
// it is made for, to look at (not a test): a Chromebook (1366 × 768), an iPad in landscape and
// portrait (1180 × 820, 820 × 1180, 1024 × 768), in Chromium by touch at twice the pixels as
// well; in Chromium a phone in landscape (844 × 390) by touch, the screen as it shows after
// each step, and 1366 × 768 at 200 % and 400 % zoom (its CSS pixels divided by the zoom, the
// device pixel ratio multiplied); with a face's name, in that Japanese face alone
// (browsers.mjs, fontsOnly).
//   node tests/web/screenshots.mjs OUTPUT_FOLDER [FACE]   (with the environment the page tests get)
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import puppeteer from 'puppeteer-core';
import { Builder, By } from 'selenium-webdriver';

import {
  byName, fontsOnly, launchChromium, launchFirefox, pageUrl, scratch, startWebKit, startXvfb, within,
} from './browsers.mjs';

const [output, face] = process.argv.slice(2);
mkdirSync(output, { recursive: true });
const env = face ? fontsOnly(face, scratch('shots-fonts')) : process.env;
const named = (name) => (face ? `${name}-${face.replace(/ /g, '_')}` : name);
const sizes = [[1366, 768], [1180, 820], [820, 1180], [1024, 768]];
const steps = ['Command2', 'Command3', 'Command4'];

for (const [name, launch, touches] of [
  ['chromium', () => launchChromium(puppeteer, scratch('shots-chromium'), env), [false, true]],
  ['firefox', () => launchFirefox(puppeteer, env), [false]]]) {
  const browser = await launch();
  for (const touch of touches) {
    for (const [width, height] of sizes) {
      const page = await browser.newPage();
      await page.setViewport(touch
        ? { width, height, deviceScaleFactor: 2, hasTouch: true, isMobile: true } : { width, height });
      await page.goto(pageUrl);
      await page.waitForSelector('html[data-ready]');
      for (const step of steps) await (touch ? page.tap(byName(step)) : page.click(byName(step)));
      const shot = named(`${name}${touch ? '-touch' : ''}-${width}x${height}`);
      await page.screenshot({ path: join(output, `${shot}.png`), fullPage: true });
      await page.close();
    }
  }
  if (name === 'chromium') {
    const page = await browser.newPage();
    await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
    await page.goto(pageUrl);
    await page.waitForSelector('html[data-ready]');
    for (const [at, step] of steps.entries()) {
      await page.tap(byName(step));
      // The page's smooth scroll to what the step showed.
      await sleep(1000);
      await page.screenshot({ path: join(output, `${named(`chromium-touch-844x390-after-${at + 1}`)}.png`) });
    }
    for (const zoom of [2, 4]) {
      await page.setViewport({ width: Math.floor(1366 / zoom), height: Math.floor(768 / zoom), deviceScaleFactor: zoom });
      await page.goto(pageUrl);
      await page.waitForSelector('html[data-ready]');
      for (const step of steps) await page.click(byName(step));
      await page.screenshot({ path: join(output, `${named(`chromium-1366x768-zoom${zoom * 100}`)}.png`), fullPage: true });
    }
    await page.close();
  }
  await browser.close();
}

// MiniBrowser's window holds its own bars: its page area is sized by the window, then read.
const xvfb = await startXvfb();
const webkit = await startWebKit(scratch('shots-webkit'), xvfb.display, env);
try {
  const driver = await within(new Builder().usingServer(`http://127.0.0.1:${webkit.port}`)
    .withCapabilities(webkit.capabilities).build(), 20000, 'session');
  for (const [width, height] of sizes) {
    await within(driver.manage().window().setRect({ width, height }), 20000, 'size');
    await within(driver.get(pageUrl), 20000, 'open');
    await sleep(500);
    for (const step of steps) await within(driver.findElement(By.css(byName(step))).click(), 20000, step);
    // Two frames, so that the screenshot shows the last click's paint.
    await within(driver.executeAsyncScript(
      'const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(done));'), 20000, 'frames');
    const inner = await driver.executeScript('return [innerWidth, innerHeight];');
    writeFileSync(join(output, `${named(`webkit-${width}x${height}`)}-inner${inner.join('x')}.png`),
      await driver.takeScreenshot(), 'base64');
  }
  await driver.quit();
} finally {
  webkit.stop();
  xvfb.stop();
}
