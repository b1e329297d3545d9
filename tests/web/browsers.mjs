// What the page's tests share: the built page and the files it is tested with (from the
// environment CTest sets), the three browsers started as this machine runs them, each also
// with one Japanese face alone, a static server for the page's folder and its new versions,
// the native lesson, and reading screenshots.
import { execFileSync, spawn } from 'node:child_process';
import {
  cpSync, existsSync, mkdirSync, readFileSync, rmSync, statSync, symlinkSync, writeFileSync,
} from 'node:fs';
import { createServer } from 'node:http';
import { basename, dirname, extname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { inflateSync } from 'node:zlib';
import { setTimeout as sleep } from 'node:timers/promises';

import { writeServiceWorker } from '../../web/offline_site.mjs';

const need = (name) => {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set: run the page tests through ctest --preset wasm`);
  return value;
};
export const pageFile = need('HAKOHIGE_PAGE_FILE');
export const pageUrl = pathToFileURL(pageFile).href;
export const pageSite = need('HAKOHIGE_PAGE_SITE');
export const shippedWorkbook = need('HAKOHIGE_SHIPPED_WORKBOOK');
export const otherWorkbook = need('HAKOHIGE_OTHER_WORKBOOK');
export const longNamesWorkbook = need('HAKOHIGE_LONG_NAMES_WORKBOOK');
const lessonDump = need('HAKOHIGE_LESSON_DUMP');
const scratchRoot = need('HAKOHIGE_SCRATCH');
const webSource = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'web');

// A folder of its own for one browser's downloads and files.
export const scratch = (name) => {
  const folder = join(scratchRoot, name);
  rmSync(folder, { recursive: true, force: true });
  mkdirSync(folder, { recursive: true });
  return folder;
};

// The lesson as the desktop build's Form1 gives it: for each sheet, the states after the
// sheet choice, ①, ② and ③.
export const nativeLesson = () =>
  execFileSync(lessonDump, [shippedWorkbook], { encoding: 'utf8', maxBuffer: 1 << 26 })
    .trim().split('\n').map((line) => JSON.parse(line));

// The page's controls by layout name (their ids hold parentheses).
export const byName = (name) => `[id="${name}"]`;
export const optionButton = (index) => `[id="Option1(${index})"] input`;

// Waits until a file has arrived whole in a download folder.
export const downloaded = async (folder, name, timeout = 15000) => {
  const path = join(folder, name);
  const until = Date.now() + timeout;
  let size = -1;
  while (Date.now() < until) {
    if (existsSync(path)) {
      const now = statSync(path).size;
      if (now > 0 && now === size) return readFileSync(path);
      size = now;
    }
    await sleep(100);
  }
  throw new Error(`${name} did not arrive in ${folder}`);
};

const onPath = (program) => execFileSync('which', [program], { encoding: 'utf8' }).trim();

export const chromiumArgs = () => [
  ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
  '--disable-gpu', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--disable-quic',
];

// env: the browser's environment, where it is not this process's (fontsOnly below).
export const launchChromium = async (puppeteer, downloadPath, env = process.env) =>
  puppeteer.launch({
    executablePath: onPath('chromium'), headless: true, args: chromiumArgs(),
    downloadBehavior: { policy: 'allow', downloadPath }, env,
  });

// Firefox over WebDriver BiDi; downloads go where a browser context of its own says.
export const launchFirefox = async (puppeteer, env = process.env) =>
  puppeteer.launch({ browser: 'firefox', executablePath: onPath('firefox-esr'), headless: true, env });

// The file of a face fontconfig finds on this machine, by its family; an error where the
// machine lacks it (scripts/install-deps.sh --web installs the faces the tests use).
export const faceFile = (family) => {
  const found = execFileSync('fc-match', ['--format=%{family}\n%{file}', `${family}:style=Regular`],
    { encoding: 'utf8' }).split('\n');
  if (!found[0].split(',').includes(family)) {
    throw new Error(`the face ${family} is not installed: run scripts/install-deps.sh --web`);
  }
  return found[1];
};

// An environment in which a browser finds no fonts but the one face and a basic Latin face,
// DejaVu Sans: a fontconfig file of its own, which also makes the face the sans-serif, as a
// device's own Japanese face is; with no face (null), DejaVu Sans alone, as on a device with
// no face that writes Japanese. Its folder under the scratch folder given.
export const fontsOnly = (family, folder) => {
  const fonts = join(folder, 'fonts');
  rmSync(folder, { recursive: true, force: true });
  mkdirSync(fonts, { recursive: true });
  const families = family ? [family, 'DejaVu Sans'] : ['DejaVu Sans'];
  for (const file of families.map(faceFile)) symlinkSync(file, join(fonts, basename(file)));
  const config = join(folder, 'fonts.conf');
  const preferred = families.map((name) => `<family>${name}</family>`).join('');
  writeFileSync(config, `<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>${fonts}</dir>
  <cachedir>${join(folder, 'cache')}</cachedir>
  <alias binding="same"><family>sans-serif</family><prefer>${preferred}</prefer></alias>
</fontconfig>
`);
  return { ...process.env, FONTCONFIG_FILE: config };
};

// A folder served on 127.0.0.1 at a port the system chooses, the page's own unless another is
// given. serve() serves another folder at the same address (a new version copied onto the
// server); close() ends the server and every open connection, as a network that drops.
export const serveSite = async (root = pageSite) => {
  const types = {
    '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
    '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml', '.png': 'image/png',
  };
  let folder = root;
  const server = createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/\/$/, '/index.html');
    const path = join(folder, name);
    if (name.includes('..') || !existsSync(path)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[extname(path)] ?? 'application/octet-stream' });
    response.end(readFileSync(path));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    serve: (next) => { folder = next; },
    close: () => {
      server.close();
      server.closeAllConnections();
    },
  };
};

// A copy of the page's folder made a new version: a mark in index.html, the service worker
// written again for it. Gives the folder and its version.
export const newVersionOf = (name, mark) => {
  const folder = scratch(name);
  cpSync(pageSite, folder, { recursive: true });
  const index = join(folder, 'index.html');
  writeFileSync(index, readFileSync(index, 'utf8').replace('</head>',
    `<meta name="test-version" content="${mark}">\n</head>`));
  return { folder, version: writeServiceWorker(webSource, folder) };
};
// The version the built site's service worker keeps.
export const siteVersion = (folder = pageSite) =>
  readFileSync(join(folder, 'service-worker.js'), 'utf8').match(/^const version = '([0-9a-f]+)';/)[1];

// An X display of its own (for WebKitGTK), ended by its PID.
export const startXvfb = async () => {
  for (let display = 170 + (process.pid % 50); display < 300; ++display) {
    if (existsSync(`/tmp/.X11-unix/X${display}`) || existsSync(`/tmp/.X${display}-lock`)) continue;
    const server = spawn('Xvfb', [`:${display}`, '-screen', '0', '1400x1200x24', '-nolisten', 'tcp'],
      { stdio: 'ignore' });
    for (let i = 0; i < 100 && !existsSync(`/tmp/.X11-unix/X${display}`); ++i) await sleep(50);
    if (existsSync(`/tmp/.X11-unix/X${display}`)) {
      return { display: `:${display}`, stop: () => server.kill() };
    }
    server.kill();
  }
  throw new Error('no free X display');
};

// WebKitWebDriver on a port of its own, driving MiniBrowser, with a HOME of its own (the
// download folder is HOME itself where no user-dirs.dirs names one).
export const startWebKit = async (home, display, env = process.env) => {
  const library = execFileSync('dpkg', ['-L', 'libwebkit2gtk-4.1-0'], { encoding: 'utf8' })
    .split('\n').find((line) => line.endsWith('/MiniBrowser'));
  const port = 4444 + (process.pid % 2000);
  const driver = spawn('WebKitWebDriver', [`--port=${port}`],
    { stdio: 'ignore', env: { ...env, HOME: home, DISPLAY: display } });
  await sleep(300);
  return {
    port, stop: () => driver.kill(),
    capabilities: {
      browserName: 'MiniBrowser',
      'webkitgtk:browserOptions': { binary: library, args: ['--automation'] },
    },
  };
};

// Sizes MiniBrowser's window, which holds its own bars, so that its page is the designed
// window at scale 1 (1351 CSS pixels wide, 694 or more high), and waits until the page has
// fitted itself to it: the resize reaches the page's handler at its next rendering, after
// whatever step of its own the page is in.
export const webkitAtDesignedSize = async (driver) => {
  for (let i = 0; i < 3; ++i) {
    const [width, height] = await within(driver.executeScript('return [innerWidth, innerHeight];'), 20000, 'size');
    if (width === 1351 && height >= 694) {
      await within(driver.executeAsyncScript(
        'const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(done));'), 20000, 'frames');
      return;
    }
    const rect = await within(driver.manage().window().getRect(), 20000, 'window');
    await within(driver.manage().window().setRect({
      width: rect.width + 1351 - width, height: rect.height + Math.max(694 - height, 0),
    }), 20000, 'window size');
  }
};

// A bounded wait on a promise: WebKitWebDriver's commands have no time limit of their own.
export const within = (promise, ms, what) =>
  Promise.race([promise, sleep(ms).then(() => { throw new Error(`${what}: no answer in ${ms} ms`); })]);

// Reads a PNG's width and height from its header.
export const pngSize = (bytes) => ({ width: bytes.readUInt32BE(16), height: bytes.readUInt32BE(20) });

// A PNG of 8-bit RGB or RGBA, as the browsers' screenshots are, as its pixels:
// { width, height, at(x, y) -> [r, g, b] }.
export const decodePng = (bytes) => {
  const { width, height } = pngSize(bytes);
  const type = bytes[25];
  if (bytes[24] !== 8 || (type !== 2 && type !== 6)) throw new Error(`a PNG of depth ${bytes[24]} and type ${type}`);
  const channels = type === 6 ? 4 : 3;
  const data = [];
  for (let at = 8; at < bytes.length;) {
    const length = bytes.readUInt32BE(at);
    if (bytes.toString('latin1', at + 4, at + 8) === 'IDAT') data.push(bytes.subarray(at + 8, at + 8 + length));
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; ++x) {
      const value = raw[y * (stride + 1) + 1 + x];
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      const p = a + b - c;
      const [pa, pb, pc] = [Math.abs(p - a), Math.abs(p - b), Math.abs(p - c)];
      const paeth = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      const predicted = [0, a, b, (a + b) >> 1, paeth][filter];
      pixels[y * stride + x] = (value + predicted) & 0xff;
    }
  }
  return {
    width, height,
    at: (x, y) => [...pixels.subarray(y * stride + x * channels, y * stride + x * channels + 3)],
  };
};

// The texts of a PDF, by poppler's pdftotext.
export const pdfText = (path) => execFileSync('pdftotext', ['-layout', path, '-'], { encoding: 'utf8' });
export const pdfInfo = (path) => execFileSync('pdfinfo', [path], { encoding: 'utf8' });
