// The page's speed in headless Chromium, from file://: navigation until the controls are
// usable with the sample readable; ①, ② and ③ each, the handler with the canvas painting it
// does and until the next frame; the single file's size; the page's memory after 100 rounds
// of the lesson against after the first. bench/README.md says how to run it and what it gave.
//   node bench/page_benchmark.mjs build/wasm/page/hakohige.html [LOADS]
import { statSync } from 'node:fs';
import { createRequire } from 'node:module';
import { pathToFileURL } from 'node:url';
import { execFileSync } from 'node:child_process';

// puppeteer-core as the page tests pin it.
const require = createRequire(new URL('../tests/web/package.json', import.meta.url));
const puppeteer = require('puppeteer-core');

const [pageFile, loadsText = '15'] = process.argv.slice(2);
if (!pageFile) {
  console.error('usage: node bench/page_benchmark.mjs PAGE_FILE [LOADS]');
  process.exit(1);
}
const loads = Number(loadsText);
const url = pathToFileURL(pageFile).href;
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
const range = (values) => `${Math.min(...values).toFixed(1)}–${Math.max(...values).toFixed(1)}`;

const browser = await puppeteer.launch({
  executablePath: execFileSync('which', ['chromium'], { encoding: 'utf8' }).trim(),
  headless: true,
  args: [...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), '--disable-gpu', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1366, height: 768 });

  // Navigation to ready: the page marks the moment its controls and the sample are there.
  const ready = [];
  for (let i = 0; i < loads; ++i) {
    await page.goto(url);
    await page.waitForSelector('html[data-ready]');
    ready.push(await page.evaluate(() => performance.getEntriesByName('hakohige-ready')[0].startTime));
  }

  // ①, ② and ③: the click's handler (Form1 and the painting of the canvases), and until the
  // frame after it.
  const steps = await page.evaluate(async (rounds) => {
    const times = { Command2: [], Command3: [], Command4: [] };
    const frames = { Command2: [], Command3: [], Command4: [] };
    const frame = () => new Promise((resolve) => requestAnimationFrame(() => resolve()));
    for (let i = 0; i < rounds; ++i) {
      for (const name of Object.keys(times)) {
        await frame();
        const start = performance.now();
        document.getElementById(name).click();
        times[name].push(performance.now() - start);
        await frame();
        frames[name].push(performance.now() - start);
      }
    }
    return { times, frames };
  }, 30);

  // Memory: the JavaScript heap after a collection, and the WebAssembly memory.
  const session = await page.createCDPSession();
  const memory = async () => {
    await session.send('HeapProfiler.collectGarbage');
    const { usedSize } = await session.send('Runtime.getHeapUsage');
    const wasm = await page.evaluate(() => window.hakohige.memoryBytes());
    return { heap: usedSize, wasm };
  };
  await page.goto(url);
  await page.waitForSelector('html[data-ready]');
  const lesson = (rounds) => page.evaluate((n) => {
    for (let i = 0; i < n; ++i) {
      for (let sheet = 0; sheet < 6; ++sheet) {
        document.querySelectorAll('input[name=Option1]')[sheet].click();
        for (const name of ['Command2', 'Command3', 'Command4']) document.getElementById(name).click();
      }
    }
  }, rounds);
  await lesson(1);
  const first = await memory();
  await lesson(99);
  const hundred = await memory();

  const mib = (bytes) => (bytes / 1048576).toFixed(2);
  console.log(`page file: ${statSync(pageFile).size} bytes (${mib(statSync(pageFile).size)} MiB)`);
  console.log(`navigation to ready, file://, ${loads} loads: median ${median(ready).toFixed(1)} ms, ` +
    `range ${range(ready)} ms, first ${ready[0].toFixed(1)} ms`);
  for (const name of ['Command2', 'Command3', 'Command4']) {
    console.log(`${name}: handler with painting median ${median(steps.times[name]).toFixed(2)} ms ` +
      `(max ${Math.max(...steps.times[name]).toFixed(2)}), to the next frame median ` +
      `${median(steps.frames[name]).toFixed(2)} ms (max ${Math.max(...steps.frames[name]).toFixed(2)})`);
  }
  console.log(`memory after one round of the lesson (6 sheets, ①②③ each): heap ${mib(first.heap)} MiB, ` +
    `wasm ${mib(first.wasm)} MiB; after 100 rounds: heap ${mib(hundred.heap)} MiB, wasm ` +
    `${mib(hundred.wasm)} MiB; growth ${mib(hundred.heap + hundred.wasm - first.heap - first.wasm)} MiB`);
} finally {
  await browser.close();
}
