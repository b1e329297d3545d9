// The served page kept for use without the network, checked the same way in every browser
// driven by puppeteer whose engine has service workers (Chromium, Firefox): opened once, it
// opens and reloads with the server gone; a new version on the server replaces the kept one
// whole, a half-copied one not at all, and a page in use keeps its own. Each check is given
// the browser's openPage(url), which waits until the page is ready and may collect the page's
// errors in page.errors.
import assert from 'node:assert/strict';
import { cpSync } from 'node:fs';
import { join } from 'node:path';

import { byName, nativeLesson, newVersionOf, pageSite, serveSite, siteVersion } from './browsers.mjs';
import { settledWorkerInPage, stateInPage } from './page_checks.mjs';

const lesson = async (page, what) => {
  const expected = nativeLesson();
  for (const [i, button] of ['Command2', 'Command3', 'Command4'].entries()) {
    await page.click(byName(button));
    assert.deepEqual(await page.evaluate(stateInPage), expected[i + 1], `${what}: ${button}`);
  }
};
const ready = (page) => page.waitForSelector('html[data-ready]', { timeout: 20000 });
const reload = async (page) => {
  await page.reload();
  await ready(page);
};
// The mark newVersionOf puts into a version's index.html; the built one has none.
const versionShown = (page) =>
  page.evaluate(() => document.querySelector('meta[name="test-version"]')?.content ?? 'built');
const versionArrives = (page, mark) =>
  page.waitForFunction((m) => document.querySelector('meta[name="test-version"]')?.content === m &&
    document.documentElement.dataset.ready === 'true', { timeout: 20000 }, mark);
const settled = (page) => page.evaluate(settledWorkerInPage);

export const reopensWithoutNetwork = async (openPage) => {
  const site = await serveSite();
  try {
    const page = await openPage(site.url);
    assert.deepEqual(await settled(page), { versions: [siteVersion()], waiting: false });
    site.close();
    await reload(page);
    await lesson(page, 'reloaded');
    const again = await openPage(site.url);
    await lesson(again, 'opened again');
    assert.deepEqual([...page.errors ?? [], ...again.errors ?? []], []);
    await again.close();
    await page.close();
  } finally {
    site.close();
  }
};

export const takesNewVersionWhole = async (openPage, name) => {
  const second = newVersionOf(`${name}-second`, 'second');
  // Half-way through copying the second version onto the server: its worker, the first's page.
  const halfway = newVersionOf(`${name}-halfway`, 'second');
  cpSync(join(pageSite, 'index.html'), join(halfway.folder, 'index.html'));
  const site = await serveSite();
  try {
    const page = await openPage(site.url);
    assert.deepEqual(await settled(page), { versions: [siteVersion()], waiting: false });

    // A worker whose files are not all of its version installs nothing; the first stays.
    site.serve(halfway.folder);
    await reload(page);
    assert.deepEqual(await settled(page), { versions: [siteVersion()], waiting: false });
    assert.equal(await versionShown(page), 'built');

    // The whole second version: the page, on which nothing has been done yet, moves to it.
    site.serve(second.folder);
    await page.reload();
    await versionArrives(page, 'second');
    assert.deepEqual(await settled(page), { versions: [second.version], waiting: false });

    // Kept whole: without the network it is the second version that opens.
    site.close();
    await reload(page);
    assert.equal(await versionShown(page), 'second');
    await lesson(page, 'the second version');
    assert.deepEqual(page.errors ?? [], []);
    await page.close();
  } finally {
    site.close();
  }
};

export const keepsVersionInUse = async (openPage, name) => {
  const second = newVersionOf(`${name}-waiting`, 'second');
  const site = await serveSite();
  try {
    const page = await openPage(site.url);
    await settled(page);
    // Loaded again, the page is the kept version's (a first visit's page is the network's).
    await reload(page);
    assert.equal(await page.evaluate(() => navigator.serviceWorker.controller !== null), true);
    await page.click(byName('Command2'));
    site.serve(second.folder);
    assert.deepEqual(await settled(page), { versions: [siteVersion(), second.version], waiting: true });
    await page.click(byName('Command3'));
    assert.equal(await versionShown(page), 'built');
    assert.equal((await page.evaluate(stateInPage)).pictures.Picture2.shown, true);
    // Opened again, the page takes the version that waits.
    await page.close();
    const again = await openPage(site.url);
    await versionArrives(again, 'second');
    assert.deepEqual(await settled(again), { versions: [second.version], waiting: false });
    await again.close();
  } finally {
    site.close();
  }
};
