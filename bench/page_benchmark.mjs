// The page's speed in the three browsers its tests run in (Chromium, Firefox ESR, WebKitGTK),
// each page measured in turn with its floors in one run, in browser processes started afresh
// for each load and in one process that has loaded them before: navigation until the controls
// are usable with the sample readable, for the one file from file:// and for the folder over
// http, each against the page's own DOM at its ready mark made static with the same module
// instantiated the same way (module+captions), a page that only instantiates the module, and
// the .wasm alone; the first ① clicked at once at ready; every click of a lesson of 100; ①, ②
// and ③ over rounds of the lesson, the handler with the canvas painting it does and until the
// next frame; the one file's size; in Chromium, the page's memory after 100 rounds of the
// lesson against after the first. bench/README.md says how to run it and what it gave.
//   node bench/page_benchmark.mjs [--loads N] [--rounds N] [--browsers chromium,firefox,webkit]
//        [--processes fresh,warm] [--where file,site] BUILD_DIR [PAGE_DIR...]
// BUILD_DIR is the wasm preset's build folder; each further PAGE_DIR (hakohige.html and site/,
// from another build) is measured in turn with the build's own page.
import { cpSync, mkdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { setTimeout as sleep } from 'node:timers/promises';

const options = { loads: 15, rounds: 30, browsers: 'chromium,firefox,webkit', processes: 'fresh,warm', where: 'file,site' };
const folders = [];
for (const args = process.argv.slice(2); args.length > 0;) {
  const arg = args.shift();
  if (arg.startsWith('--')) options[arg.slice(2)] = args.shift();
  else folders.push(resolve(arg));
}
if (folders.length === 0) {
  console.error('usage: node bench/page_benchmark.mjs [--loads N] [--rounds N] ' +
    '[--browsers chromium,firefox,webkit] [--processes fresh,warm] [--where file,site] BUILD_DIR [PAGE_DIR...]');
  process.exit(1);
}
const [build] = folders;
const loads = Number(options.loads);
const rounds = Number(options.rounds);
const scratchRoot = join(build, 'bench', 'page');

// The page tests' way of starting the browsers, which reads the build's files from the
// environment that CTest sets for the tests.
const defaults = {
  HAKOHIGE_PAGE_FILE: join(build, 'page', 'hakohige.html'),
  HAKOHIGE_PAGE_SITE: join(build, 'page', 'site'),
  HAKOHIGE_SHIPPED_WORKBOOK: join(build, 'bin', 'データＢ.xlsx'),
  HAKOHIGE_OTHER_WORKBOOK: join(build, 'tests', 'web', '自分のデータ.xlsx'),
  HAKOHIGE_LONG_NAMES_WORKBOOK: join(build, 'tests', 'web', '長い名前.xlsx'),
  HAKOHIGE_LESSON_DUMP: join(build, '..', 'default', 'bin', 'lesson_dump'),
  HAKOHIGE_SCRATCH: scratchRoot,
};
for (const [name, value] of Object.entries(defaults)) process.env[name] ??= value;
const { launchChromium, launchFirefox, scratch, serveSite, startWebKit, startXvfb, within } =
  await import('../tests/web/browsers.mjs');
const require = createRequire(new URL('../tests/web/package.json', import.meta.url));
const puppeteer = require('puppeteer-core');
const { Builder } = require('selenium-webdriver');

// The pages: each folder's one file and site/, each with a script that clicks ① at once as the
// page marks itself ready, before anything else can run (the lesson aside while idle, which
// starts at a later task), and times it; beside them their floors: the page's own DOM at its
// ready mark, as each browser laid it out, made static (its head and style sheet, its controls
// and captions, none of its script) with the same module instantiated through a script of its
// own, the .wasm got the same way (inline base64 decoded as web/shell.html decodes it, or
// streamed from beside the page); the module alone so instantiated; and the .wasm alone
// compiled and instantiated with stand-ins for its imports.
const ready = `
const ready = () => {
  document.documentElement.dataset.ready = 'true';
  performance.mark('hakohige-ready');
};`;
const clickAtReady = `<script>
new MutationObserver((changes, observer) => {
  if (document.documentElement.dataset.ready !== 'true') return;
  observer.disconnect();
  const start = performance.now();
  document.getElementById('Command2').click();
  const handled = performance.now() - start;
  requestAnimationFrame(() => { window.firstAtReady = { handled, frame: performance.now() - start }; });
}).observe(document.documentElement, { attributes: true, attributeFilter: ['data-ready'] });
</script>`;
const withClickAtReady = (page) => page.replace('<head>', () => `<head>\n${clickAtReady}`);
const inlineBytes = (wasm) =>
  `<script type="application/octet-stream" id="module-bytes">${wasm.toString('base64')}</script>`;
const decoded = `
  const text = document.getElementById('module-bytes').textContent;
  let bytes = Uint8Array.fromBase64?.(text);
  if (!bytes) {
    const binary = atob(text);
    bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  }`;
const floorPage = (body) => `<!doctype html><html><head><meta charset="utf-8"><title>floor</title>
</head><body>${body}</body></html>`;
const moduleFile = (wasm, script) => `${inlineBytes(wasm)}
<script>${ready}
const compiled = (() => {${decoded}
  return WebAssembly.compile(bytes);
})();
</script>
<script>${script.replace(/<\/script/gi, '<\\/script')}</script>
<script>
createHakohige({
  instantiateWasm: (imports, receive) => {
    compiled.then((module) => WebAssembly.instantiate(module, imports)).then((instance) => receive(instance));
    return {};
  },
}).then(ready);
</script>`;
const moduleSite = `<script src="hakohige.js"></script>
<script>${ready}
createHakohige().then(ready);
</script>`;
const standIns = `
const standIns = (module) => {
  const imports = {};
  for (const { module: from, name, kind } of WebAssembly.Module.imports(module)) {
    imports[from] ??= {};
    imports[from][name] = kind === 'function' ? () => 0
      : kind === 'memory' ? new WebAssembly.Memory({ initial: 256 })
        : kind === 'table' ? new WebAssembly.Table({ initial: 4096, element: 'anyfunc' })
          : new WebAssembly.Global({ value: 'i32', mutable: true }, 0);
  }
  return imports;
};`;
const wasmFloorFile = (wasm) => floorPage(`${inlineBytes(wasm)}
<script>${ready}${standIns}
(async () => {${decoded}
  const module = await WebAssembly.compile(bytes);
  await WebAssembly.instantiate(module, standIns(module));
  ready();
})();
</script>`);
const wasmFloorSite = floorPage(`<script>${ready}${standIns}
(async () => {
  const module = await WebAssembly.compileStreaming(fetch('hakohige.wasm'));
  await WebAssembly.instantiate(module, standIns(module));
  ready();
})();
</script>`);
// The page's DOM at its ready mark, as the browser has it, without a script.
function staticDom() {
  const root = document.documentElement.cloneNode(true);
  for (const script of root.querySelectorAll('script')) script.remove();
  delete root.dataset.ready;
  delete root.dataset.warm;
  return `<!doctype html>\n${root.outerHTML}`;
}
const captionsFloor = (dom, module) => dom.replace('</body>', () => `${module}\n</body>`);

rmSync(scratchRoot, { recursive: true, force: true });
mkdirSync(join(scratchRoot, 'served'), { recursive: true });
const emptyPage = floorPage('');
writeFileSync(join(scratchRoot, 'empty.html'), emptyPage);
writeFileSync(join(scratchRoot, 'served', 'empty.html'), emptyPage);
// The served folders on 127.0.0.1.
const server = await serveSite(join(scratchRoot, 'served'));
const origin = server.url;
const blank = { file: pathToFileURL(join(scratchRoot, 'empty.html')).href, site: `${origin}empty.html` };
const pages = folders.map((folder, i) => {
  const page = i === 0 ? join(folder, 'page') : folder;
  const label = i === 0 ? 'this build' : folder;
  const served = join(scratchRoot, 'served', String(i));
  mkdirSync(served, { recursive: true });
  cpSync(join(page, 'site'), served, { recursive: true });
  // The page as built beside the one that clicks, whose DOM the module+captions floors hold.
  cpSync(join(served, 'index.html'), join(served, 'as-built.html'));
  writeFileSync(join(served, 'index.html'), withClickAtReady(readFileSync(join(served, 'index.html'), 'utf8')));
  writeFileSync(join(served, 'module-floor.html'), floorPage(moduleSite));
  writeFileSync(join(served, 'wasm-floor.html'), wasmFloorSite);
  const wasm = readFileSync(join(page, 'site', 'hakohige.wasm'));
  const script = readFileSync(join(page, 'site', 'hakohige.js'), 'utf8');
  const file = join(scratchRoot, `page-${i}.html`);
  writeFileSync(file, withClickAtReady(readFileSync(join(page, 'hakohige.html'), 'utf8')));
  const floors = { module: join(scratchRoot, `module-floor-${i}.html`), wasm: join(scratchRoot, `wasm-floor-${i}.html`) };
  writeFileSync(floors.module, floorPage(moduleFile(wasm, script)));
  writeFileSync(floors.wasm, wasmFloorFile(wasm));
  // The module+captions floors, written once each browser has laid the page out.
  const writeCaptionsFloors = (domFile, domSite) => {
    writeFileSync(join(scratchRoot, `captions-floor-${i}.html`), captionsFloor(domFile, moduleFile(wasm, script)));
    writeFileSync(join(served, 'captions-floor.html'), captionsFloor(domSite, moduleSite));
  };
  return {
    label, size: statSync(join(page, 'hakohige.html')).size, file, floors, served: `${i}/`, writeCaptionsFloors,
    asBuilt: { file: pathToFileURL(join(page, 'hakohige.html')).href, site: `${origin}${i}/as-built.html` },
    captionsFile: join(scratchRoot, `captions-floor-${i}.html`),
  };
});


// One browser behind the same few calls: open a page, run a function in it; in Chromium, the
// page for its JavaScript heap. Each start is a new browser process.
const puppeteerBrowser = async (browser, heap) => {
  const page = await browser.newPage();
  await page.setViewport({ width: 1366, height: 768 });
  return {
    open: (url) => page.goto(url),
    run: (fn, ...args) => page.evaluate(fn, ...args),
    heap: heap && page, close: () => browser.close(),
  };
};
// WebKitGTK: one Xvfb and one WebKitWebDriver for the run, a new MiniBrowser for each session.
let webkitDriver = null;
const webkitSession = async () => {
  if (!webkitDriver) {
    const xvfb = await startXvfb();
    const webkit = await startWebKit(scratch('webkit'), xvfb.display);
    webkitDriver = { xvfb, webkit };
  }
  const { webkit } = webkitDriver;
  const limit = (promise, what) => within(promise, 60000, what);
  const driver = await limit(new Builder().usingServer(`http://127.0.0.1:${webkit.port}`)
    .withCapabilities(webkit.capabilities).build(), 'session');
  await limit(driver.manage().window().setRect({ width: 1366, height: 768 }), 'window size');
  return {
    open: (url) => limit(driver.get(url), 'open'),
    run: (fn, ...args) => limit(driver.executeScript(fn, ...args), 'script'),
    close: () => driver.quit().catch(() => {}),
  };
};
const browsers = {
  chromium: async () => puppeteerBrowser(await launchChromium(puppeteer, scratch('chromium')), true),
  firefox: async () => puppeteerBrowser(await launchFirefox(puppeteer)),
  webkit: webkitSession,
};

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (value) => value.toFixed(1);
const spread = (values) => `${ms(median(values))} ms (${ms(Math.min(...values))}–${ms(Math.max(...values))})`;

// The time of a mark the page sets, polled for up to tries × 10 ms; null where it never came.
const markTime = async (browser, mark, tries) => {
  for (let i = 0; i < tries; ++i) {
    const time = await browser.run((name) => performance.getEntriesByName(name)[0]?.startTime ?? 0, mark);
    if (time) return time;
    await sleep(10);
  }
  return null;
};
// Navigation to ready: the mark the page sets once its controls and the sample are there.
const openReady = async (browser, url) => {
  await browser.open(url);
  const ready = await markTime(browser, 'hakohige-ready', 600);
  if (ready === null) throw new Error(`${url} did not get ready`);
  return ready;
};
// The first ① that the page's added script clicked at once at ready.
const firstAtReady = async (browser) => {
  for (let i = 0; i < 200; ++i) {
    const first = await browser.run(() => window.firstAtReady ?? null);
    if (first) return first;
    await sleep(10);
  }
  throw new Error('the first ① at ready was not timed');
};

// The clicks' handlers (Form1 and the painting of the canvases), and until the frame after
// each; each click after the frame of the one before.
function clickTimes(names, count) {
  const frame = () => new Promise((done) => requestAnimationFrame(() => done()));
  return (async () => {
    const times = Object.fromEntries(names.map((name) => [name, []]));
    const frames = Object.fromEntries(names.map((name) => [name, []]));
    for (let i = 0; i < count; ++i) {
      for (const name of names) {
        await frame();
        const start = performance.now();
        document.getElementById(name).click();
        times[name].push(performance.now() - start);
        await frame();
        frames[name].push(performance.now() - start);
      }
    }
    return { times, frames };
  })();
}
// A lesson of count clicks from where the page stands, as a pupil goes: each sheet chosen in
// turn and ①, ② and ③ on it; the handler of each, and until the frame after it.
function lessonClicks(count) {
  const frame = () => new Promise((done) => requestAnimationFrame(() => done()));
  const order = [];
  for (let sheet = 0; order.length < count; sheet = (sheet + 1) % 6) {
    order.push(`Option1(${sheet})`, 'Command2', 'Command3', 'Command4');
  }
  return (async () => {
    const clicks = [];
    for (const name of order.slice(0, count)) {
      await frame();
      const target = document.getElementById(name);
      const start = performance.now();
      (target.querySelector('input') ?? target).click();
      const handled = performance.now() - start;
      await frame();
      clicks.push({ name, handled, frame: performance.now() - start });
    }
    return clicks;
  })();
}

function lessonRounds(count) {
  for (let i = 0; i < count; ++i) {
    for (let sheet = 0; sheet < 6; ++sheet) {
      document.querySelectorAll('input[name=Option1]')[sheet].click();
      for (const name of ['Command2', 'Command3', 'Command4']) document.getElementById(name).click();
    }
  }
}

// What one load of a page gives in a process: ready, the first ① at once at ready, and, where
// asked, the lesson of 100 clicks after it.
const loadPage = async (browser, url, result, lesson) => {
  result.ready.push(await openReady(browser, url));
  const first = await firstAtReady(browser);
  result.firstAtReady.push(first.handled);
  result.firstAtReadyFrame.push(first.frame);
  if (!lesson) return;
  const clicks = await browser.run(lessonClicks, 99);
  result.laterFirst.push(median(clicks.filter(({ name }) => name === 'Command2').map(({ handled }) => handled)));
  result.worstClick.push(Math.max(first.handled, ...clicks.map(({ handled }) => handled)));
  result.worstFrame.push(Math.max(first.frame, ...clicks.map(({ frame }) => frame)));
};

const emptyResult = () => ({
  ready: [], captions: [], module: [], wasm: [], firstAtReady: [], firstAtReadyFrame: [], laterFirst: [],
  worstClick: [], worstFrame: [],
});
// The variants of one page in a group of loads of one origin.
const variants = (page, where) => (where === 'file' ? [
  ['ready', pathToFileURL(page.file).href], ['captions', pathToFileURL(page.captionsFile).href],
  ['module', pathToFileURL(page.floors.module).href], ['wasm', pathToFileURL(page.floors.wasm).href],
] : [
  ['ready', `${origin}${page.served}`], ['captions', `${origin}${page.served}captions-floor.html`],
  ['module', `${origin}${page.served}module-floor.html`], ['wasm', `${origin}${page.served}wasm-floor.html`],
]);

const measure = async (name) => {
  // The module+captions floors from the DOM this browser lays the pages out to.
  {
    const browser = await browsers[name]();
    try {
      for (const page of pages) {
        await openReady(browser, page.asBuilt.file);
        const domFile = await browser.run(staticDom);
        await openReady(browser, page.asBuilt.site);
        page.writeCaptionsFloors(domFile, await browser.run(staticDom));
      }
    } finally {
      await browser.close();
    }
  }
  const results = {};
  for (const processes of options.processes.split(',')) {
    for (const where of options.where.split(',')) {
      results[`${processes} ${where}`] = pages.map(emptyResult);
    }
  }
  // Fresh: each load of each variant in a browser process of its own, after an empty page of
  // its origin (so that the process has started), in an order that moves on with each load.
  if (options.processes.includes('fresh')) {
    for (let load = 0; load < loads; ++load) {
      for (const where of options.where.split(',')) {
        for (const [i, page] of pages.entries()) {
          const group = variants(page, where);
          for (let k = 0; k < group.length; ++k) {
            const [key, url] = group[(k + load) % group.length];
            const browser = await browsers[name]();
            try {
              await browser.open(blank[where]);
              const result = results[`fresh ${where}`][i];
              if (key === 'ready') await loadPage(browser, url, result, where === 'file');
              else result[key].push(await openReady(browser, url));
            } finally {
              await browser.close();
            }
          }
        }
      }
    }
  }
  // Warm: the loads of one origin in turn in one process, in an order that moves on with each
  // load, after an empty page of that origin: a browser starts a new process for a page of
  // another origin, and the load that met that start would be slower for it alone.
  const browser = await browsers[name]();
  try {
    if (options.processes.includes('warm')) {
      for (let load = 0; load < loads; ++load) {
        for (const [i, page] of pages.entries()) {
          for (const where of options.where.split(',')) {
            const group = variants(page, where);
            await browser.open(blank[where]);
            for (let k = 0; k < group.length; ++k) {
              const [key, url] = group[(k + load) % group.length];
              const result = results[`warm ${where}`][i];
              if (key === 'ready') await loadPage(browser, url, result, where === 'file');
              else result[key].push(await openReady(browser, url));
            }
          }
        }
      }
    }
    for (const [i, page] of pages.entries()) {
      await openReady(browser, pathToFileURL(page.file).href);
      await markTime(browser, 'hakohige-warm', 100);
      pages[i].steps = await browser.run(clickTimes, ['Command2', 'Command3', 'Command4'], rounds);
      if (browser.heap) {
        const session = await browser.heap.createCDPSession();
        const memory = async () => {
          await session.send('HeapProfiler.collectGarbage');
          const { usedSize } = await session.send('Runtime.getHeapUsage');
          return usedSize + await browser.run(() => window.hakohige.memoryBytes());
        };
        await openReady(browser, pathToFileURL(page.file).href);
        await markTime(browser, 'hakohige-warm', 100);
        await browser.run(lessonRounds, 1);
        const first = await memory();
        await browser.run(lessonRounds, 99);
        pages[i].memoryGrowth = await memory() - first;
        await session.detach();
      }
    }
  } finally {
    await browser.close();
  }

  for (const [i, page] of pages.entries()) {
    console.log(`\n${name}, ${page.label} (${loads} loads, ${rounds} rounds):`);
    const times = (a, b) => (median(a) / median(b)).toFixed(2);
    for (const [kind, result] of Object.entries(results)) {
      const r = result[i];
      console.log(`  ${kind}: ready ${spread(r.ready)}; module+captions ${spread(r.captions)}, ` +
        `${times(r.ready, r.captions)} times it; module ${spread(r.module)}, ${times(r.ready, r.module)} times it; ` +
        `.wasm alone ${spread(r.wasm)}`);
      console.log(`    first ① at once at ready: handled ${spread(r.firstAtReady)}, ` +
        `to the frame ${spread(r.firstAtReadyFrame)}`);
      if (r.laterFirst.length > 0) {
        console.log(`    lesson of 100 clicks: later ① ${spread(r.laterFirst)}, first ① at ready ` +
          `${times(r.firstAtReady, r.laterFirst)} times it; the worst click handled ${spread(r.worstClick)}, ` +
          `to its frame ${spread(r.worstFrame)}`);
      }
    }
    for (const step of ['Command2', 'Command3', 'Command4']) {
      const handler = page.steps.times[step];
      const frames = page.steps.frames[step];
      console.log(`  ${step}: handler with painting ${ms(median(handler))} ms (max ${ms(Math.max(...handler))}), ` +
        `to the next frame ${ms(median(frames))} ms (max ${ms(Math.max(...frames))})`);
    }
    if (page.memoryGrowth !== undefined) {
      console.log(`  memory growth, 1 to 100 rounds: ${(page.memoryGrowth / 1048576).toFixed(2)} MiB`);
    }
  }
};

try {
  for (const page of pages) {
    console.log(`${page.label}: one file ${page.size} bytes (${(page.size / 1048576).toFixed(2)} MiB)`);
  }
  for (const name of options.browsers.split(',')) await measure(name);
} finally {
  server.close();
  if (webkitDriver) {
    webkitDriver.webkit.stop();
    webkitDriver.xvfb.stop();
  }
}
