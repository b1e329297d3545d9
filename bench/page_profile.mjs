// Where the lesson's clicks spend their time in headless Chromium, from file://: 720 clicks
// (40 rounds of the six sheets, ①, ② and ③ each) under V8's sampling profiler, each function's
// own time as a share of all the time in the page's code (the browser's own work, its idle time
// and its collector left out). A page built with HAKOHIGE_PAGE_PROFILING=ON keeps the names of
// the WebAssembly's functions. bench/README.md says what it gave.
//   node bench/page_profile.mjs PAGE_FILE [TOP]
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { pathToFileURL } from 'node:url';

// puppeteer-core as the page tests pin it.
const require = createRequire(new URL('../tests/web/package.json', import.meta.url));
const puppeteer = require('puppeteer-core');

const [pageFile, topText = '25'] = process.argv.slice(2);
if (!pageFile) {
  console.error('usage: node bench/page_profile.mjs PAGE_FILE [TOP]');
  process.exit(1);
}
const browser = await puppeteer.launch({
  executablePath: execFileSync('which', ['chromium'], { encoding: 'utf8' }).trim(),
  headless: true,
  args: [...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), '--disable-gpu', '--no-first-run'],
});
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1366, height: 768 });
  await page.goto(pathToFileURL(pageFile).href);
  await page.waitForSelector('html[data-ready]');
  const session = await page.createCDPSession();
  await session.send('Profiler.enable');
  await session.send('Profiler.setSamplingInterval', { interval: 100 });
  await session.send('Profiler.start');
  await page.evaluate(() => {
    for (let round = 0; round < 40; ++round) {
      for (let sheet = 0; sheet < 6; ++sheet) {
        document.querySelectorAll('input[name=Option1]')[sheet].click();
        for (const name of ['Command2', 'Command3', 'Command4']) document.getElementById(name).click();
      }
    }
  });
  const { profile } = await session.send('Profiler.stop');

  const nodes = new Map(profile.nodes.map((node) => [node.id, node]));
  const own = new Map();
  let total = 0;
  profile.samples.forEach((id, i) => {
    const { functionName, url } = nodes.get(id).callFrame;
    if (['(program)', '(idle)', '(garbage collector)', '(root)'].includes(functionName)) return;
    const name = (functionName || '(anonymous)') + (url.startsWith('wasm://') ? '' : ' [JavaScript]');
    const time = profile.timeDeltas[i] ?? 0;
    own.set(name, (own.get(name) ?? 0) + time);
    total += time;
  });
  console.log(`${pageFile}: ${(total / 1000).toFixed(0)} ms in the page's code over 720 clicks`);
  for (const [name, time] of [...own].sort((a, b) => b[1] - a[1]).slice(0, Number(topText))) {
    console.log(`${(100 * time / total).toFixed(1).padStart(5)} %  ${name.slice(0, 110)}`);
  }
} finally {
  await browser.close();
}
