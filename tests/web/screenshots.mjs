// Screenshots of the page after ①, ② and ③ in the three browsers at the sizes of the devices
// it is made for, to look at (not a test): a Chromebook (1366 × 768), an iPad in landscape and
// portrait (1180 × 820, 820 × 1180, 1024 × 768).
//   node tests/web/screenshots.mjs OUTPUT_FOLDER   (with the environment the page tests get)
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import puppeteer from 'puppeteer-core';
import { Builder, By } from 'selenium-webdriver';

import {
  byName, launchChromium, launchFirefox, pageUrl, scratch, startWebKit, startXvfb, within,
} from './browsers.mjs';

const output = process.argv[2];
mkdirSync(output, { recursive: true });
const sizes = [[1366, 768], [1180, 820], [820, 1180], [1024, 768]];
const steps = ['Command2', 'Command3', 'Command4'];

for (const [name, launch] of [['chromium', () => launchChromium(puppeteer, scratch('shots-chromium'))],
  ['firefox', () => launchFirefox(puppeteer)]]) {
  const browser = await launch();
  for (const [width, height] of sizes) {
    const page = await browser.newPage();
    await page.setViewport({ width, height });
    await page.goto(pageUrl);
    await page.waitForSelector('html[data-ready]');
    for (const step of steps) await page.click(byName(step));
    await page.screenshot({ path: join(output, `${name}-${width}x${height}.png`) });
    await page.close();
  }
  await browser.close();
}

// MiniBrowser's window holds its own bars: its page area is sized by the window, then read.
const xvfb = await startXvfb();
const webkit = await startWebKit(scratch('shots-webkit'), xvfb.display);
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
    writeFileSync(join(output, `webkit-${width}x${height}-inner${inner.join('x')}.png`),
      await driver.takeScreenshot(), 'base64');
  }
  await driver.quit();
} finally {
  webkit.stop();
  xvfb.stop();
}
