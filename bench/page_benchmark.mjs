// The page's speed in the three browsers its tests run in (Chromium, Firefox ESR, WebKitGTK),
// each page measured in turn with its floors in one run: navigation until the controls are
// usable with the sample readable, for the one file from file:// and for the folder over
// http, each against a page that only instantiates the same module the same way; the first ①
// of each load; ①, ② and ③ each over rounds of the lesson, the handler with the canvas
// painting it does and until the next frame; the one file's size; in Chromium, the page's
// memory after 100 rounds of the lesson against after the first. bench/README.md says how to
// run it and what it gave.
//   node bench/page_benchmark.mjs [--loads N] [--rounds N] [--browsers chromium,firefox,webkit]
//        BUILD_DIR [PAGE_DIR...]
// BUILD_DIR is the wasm preset's build folder; each further PAGE_DIR (hakohige.html and site/,
// from another build) is measured in turn with the build's own page.
import { cpSync, mkdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { setTimeout as sleep } from 'node:timers/promises';

const options = { loads: 15, rounds: 30, browsers: 'chromium,firefox,webkit' };
const folders = [];
for (const args = process.argv.slice(2); args.length > 0;) {
  const arg = args.shift();
  if (arg.startsWith('--')) options[arg.slice(2)] = args.shift();
  else folders.push(resolve(arg));
}
if (folders.length === 0) {
  console.error('usage: node bench/page_benchmark.mjs [--loads N] [--rounds N] ' +
    '[--browsers chromium,firefox,webkit] BUILD_DIR [PAGE_DIR...]');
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

// The pages: each folder's one file and site/, and beside them their floors, pages that only
// instantiate the same module through its own script, with the .wasm got the same way
// (inline base64 decoded as web/shell.html decodes it, or streamed from beside the page), and
// no controls, styles or script of the page's own; and below those, the .wasm alone compiled
// and instantiated with stand-ins for its imports.
const ready = `
const ready = () => {
  document.documentElement.dataset.ready = 'true';
  performance.mark('hakohige-ready');
};`;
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
const moduleFloorFile = (wasm, script) => floorPage(`${inlineBytes(wasm)}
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
</script>`);
const moduleFloorSite = floorPage(`<script src="hakohige.js"></script>
<script>${ready}
createHakohige().then(ready);
</script>`);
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

rmSync(scratchRoot, { recursive: true, force: true });
mkdirSync(join(scratchRoot, 'served'), { recursive: true });
const emptyPage = floorPage('');
writeFileSync(join(scratchRoot, 'empty.html'), emptyPage);
writeFileSync(join(scratchRoot, 'served', 'empty.html'), emptyPage);
const pages = folders.map((folder, i) => {
  const page = i === 0 ? join(folder, 'page') : folder;
  const label = i === 0 ? 'this build' : folder;
  const served = join(scratchRoot, 'served', String(i));
  mkdirSync(served, { recursive: true });
  cpSync(join(page, 'site'), served, { recursive: true });
  writeFileSync(join(served, 'module-floor.html'), moduleFloorSite);
  writeFileSync(join(served, 'wasm-floor.html'), wasmFloorSite);
  const wasm = readFileSync(join(page, 'site', 'hakohige.wasm'));
  const floors = { module: join(scratchRoot, `module-floor-${i}.html`), wasm: join(scratchRoot, `wasm-floor-${i}.html`) };
  writeFileSync(floors.module, moduleFloorFile(wasm, readFileSync(join(page, 'site', 'hakohige.js'), 'utf8')));
  writeFileSync(floors.wasm, wasmFloorFile(wasm));
  return { label, file: join(page, 'hakohige.html'), floors, served: `${i}/` };
});

// The served folders on 127.0.0.1.
const server = await serveSite(join(scratchRoot, 'served'));
const origin = server.url;
const blank = { file: pathToFileURL(join(scratchRoot, 'empty.html')).href, site: `${origin}empty.html` };

// One browser behind the same few calls: open a page, run a function in it; in Chromium, the
// page for its JavaScript heap.
const puppeteerBrowser = async (browser, heap) => {
  const page = await browser.newPage();
  await page.setViewport({ width: 1366, height: 768 });
  return {
    open: (url) => page.goto(url),
    run: (fn, ...args) => page.evaluate(fn, ...args),
    heap: heap && page, close: () => browser.close(),
  };
};
const browsers = {
  chromium: async () => puppeteerBrowser(await launchChromium(puppeteer, scratch('chromium')), true),
  firefox: async () => puppeteerBrowser(await launchFirefox(puppeteer)),
  webkit: async () => {
    const xvfb = await startXvfb();
    const webkit = await startWebKit(scratch('webkit'), xvfb.display);
    const limit = (promise, what) => within(promise, 60000, what);
    const driver = await limit(new Builder().usingServer(`http://127.0.0.1:${webkit.port}`)
      .withCapabilities(webkit.capabilities).build(), 'session');
    await limit(driver.manage().window().setRect({ width: 1366, height: 768 }), 'window size');
    return {
      open: (url) => limit(driver.get(url), 'open'),
      run: (fn, ...args) => limit(driver.executeScript(fn, ...args), 'script'),
      close: async () => {
        await driver.quit().catch(() => {});
        webkit.stop();
        xvfb.stop();
      },
    };
  },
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

// Until the page has run the lesson's first steps while idle after ready (its mark); a page
// of another build that does not warm them is given a second.
const whenWarmed = (browser) => markTime(browser, 'hakohige-warm', 100);

// The click's handler (Form1 and the painting of the canvases), and until the frame after it.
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

function lessonRounds(count) {
  for (let i = 0; i < count; ++i) {
    for (let sheet = 0; sheet < 6; ++sheet) {
      document.querySelectorAll('input[name=Option1]')[sheet].click();
      for (const name of ['Command2', 'Command3', 'Command4']) document.getElementById(name).click();
    }
  }
}

const measure = async (name, browser) => {
  const results = pages.map(() => ({
    file: [], fileModule: [], fileWasm: [], site: [], siteModule: [], siteWasm: [], firstWarmed: [],
    firstAtReady: [], warmed: [],
  }));
  // The loads of one origin in turn, in an order that moves on with each load, after an empty
  // page of that origin: a browser starts a new process for a page of another origin, and the
  // load that met that start would be slower for it alone.
  for (let load = 0; load < loads; ++load) {
    for (const [i, page] of pages.entries()) {
      const result = results[i];
      const groups = [
        [blank.file, [['file', pathToFileURL(page.file).href],
          ['fileModule', pathToFileURL(page.floors.module).href],
          ['fileWasm', pathToFileURL(page.floors.wasm).href]]],
        [blank.site, [['site', `${origin}${page.served}`],
          ['siteModule', `${origin}${page.served}module-floor.html`],
          ['siteWasm', `${origin}${page.served}wasm-floor.html`]]],
      ];
      for (const [empty, group] of groups) {
        await browser.open(empty);
        for (let k = 0; k < group.length; ++k) {
          const [key, url] = group[(k + load) % group.length];
          result[key].push(await openReady(browser, url));
          if (key !== 'file' && key !== 'site') continue;
          // The first ① of a load: from the one file once the page has warmed its code while
          // idle, as a pupil's first click finds it; from the folder at once at ready, before
          // anything of the engine has run.
          if (key === 'file') result.warmed.push(await whenWarmed(browser) ?? NaN);
          const { times } = await browser.run(clickTimes, ['Command2'], 1);
          result[key === 'file' ? 'firstWarmed' : 'firstAtReady'].push(times.Command2[0]);
        }
      }
    }
  }
  for (const [i, page] of pages.entries()) {
    await openReady(browser, pathToFileURL(page.file).href);
    await whenWarmed(browser);
    results[i].steps = await browser.run(clickTimes, ['Command2', 'Command3', 'Command4'], rounds);
    if (browser.heap) {
      const session = await browser.heap.createCDPSession();
      const memory = async () => {
        await session.send('HeapProfiler.collectGarbage');
        const { usedSize } = await session.send('Runtime.getHeapUsage');
        return usedSize + await browser.run(() => window.hakohige.memoryBytes());
      };
      await openReady(browser, pathToFileURL(page.file).href);
      await whenWarmed(browser);
      await browser.run(lessonRounds, 1);
      const first = await memory();
      await browser.run(lessonRounds, 99);
      results[i].memoryGrowth = await memory() - first;
      await session.detach();
    }
  }

  for (const [i, page] of pages.entries()) {
    const r = results[i];
    console.log(`\n${name}, ${page.label} (${loads} loads, ${rounds} rounds):`);
    const times = (a, b) => (median(a) / median(b)).toFixed(2);
    console.log(`  one file, file://: ready ${spread(r.file)}, first load ${ms(r.file[0])} ms; ` +
      `module floor ${spread(r.fileModule)}, ${times(r.file, r.fileModule)} times it; ` +
      `.wasm alone ${spread(r.fileWasm)}, ${times(r.file, r.fileWasm)} times it`);
    console.log(`  folder, http: ready ${spread(r.site)}; module floor ${spread(r.siteModule)}, ` +
      `${times(r.site, r.siteModule)} times it; .wasm alone ${spread(r.siteWasm)}, ` +
      `${times(r.site, r.siteWasm)} times it`);
    console.log(`  first ① of a load: once warmed ${spread(r.firstWarmed)} (${r.warmed.some(Number.isNaN) ? 'no warming' : `warmed at ${spread(r.warmed)}`} ` +
      `after navigation); at once at ready (the folder) ${spread(r.firstAtReady)}`);
    for (const step of ['Command2', 'Command3', 'Command4']) {
      const handler = r.steps.times[step];
      const frames = r.steps.frames[step];
      console.log(`  ${step}: handler with painting ${ms(median(handler))} ms (max ${ms(Math.max(...handler))}), ` +
        `to the next frame ${ms(median(frames))} ms (max ${ms(Math.max(...frames))})`);
    }
    if (r.memoryGrowth !== undefined) {
      console.log(`  memory growth, 1 to 100 rounds: ${(r.memoryGrowth / 1048576).toFixed(2)} MiB`);
    }
  }
};

try {
  for (const page of pages) {
    console.log(`${page.label}: one file ${statSync(page.file).size} bytes ` +
      `(${(statSync(page.file).size / 1048576).toFixed(2)} MiB)`);
  }
  for (const name of options.browsers.split(',')) {
    const browser = await browsers[name]();
    try {
      await measure(name, browser);
    } finally {
      await browser.close();
    }
  }
} finally {
  server.close();
}
