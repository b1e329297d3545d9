// What makes site/ an installable web app that opens without the network: the manifest and
// the icons beside index.html, the tags in its head that name them (the one file, which
// opens from a disk, has none and keeps nothing), and the service worker that keeps the
// site's files, written last with each file's SHA-256 and the version that they make.
// assemble_page.mjs writes them; the tests write the worker again for a site they change.
import { createHash } from 'node:crypto';
import { copyFileSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const manifestName = 'hakohige.webmanifest';
const workerName = 'service-worker.js';
// The icon an iPad puts on its home screen: a PNG, opaque.
const homeScreenIcon = 'apple-touch-icon.png';

const readManifest = (sourceDir) => JSON.parse(readFileSync(join(sourceDir, manifestName), 'utf8'));
const attribute = (text) => text.replace(/[&"<]/g, (c) => ({ '&': '&amp;', '"': '&quot;', '<': '&lt;' })[c]);

// The site's index.html with the manifest, the icons, and an iPad's full screen from its home
// screen under the manifest's short name, at the end of its head.
export const withAppHead = (sourceDir, html) => {
  const manifest = readManifest(sourceDir);
  const svg = manifest.icons.find((icon) => icon.type === 'image/svg+xml');
  const head = [
    `<link rel="manifest" href="${manifestName}">`,
    `<link rel="icon" href="${svg.src}" type="image/svg+xml">`,
    `<link rel="apple-touch-icon" href="${homeScreenIcon}">`,
    '<meta name="mobile-web-app-capable" content="yes">',
    '<meta name="apple-mobile-web-app-capable" content="yes">',
    `<meta name="apple-mobile-web-app-title" content="${attribute(manifest.short_name)}">`,
    `<meta name="theme-color" content="${manifest.theme_color}">`,
  ].join('\n');
  return html.replace('</head>', () => `${head}\n</head>`);
};

// The manifest and the icons it names, from the folder the build rendered them into.
export const writeAppFiles = (sourceDir, iconDir, siteDir) => {
  copyFileSync(join(sourceDir, manifestName), join(siteDir, manifestName));
  for (const name of [...readManifest(sourceDir).icons.map((icon) => icon.src), homeScreenIcon]) {
    copyFileSync(join(iconDir, name), join(siteDir, name));
  }
};

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

// The service worker for every other file of the site folder; its version is a hash of those
// files and of the worker's own text, so that a change to any of them is a new version.
export const writeServiceWorker = (sourceDir, siteDir) => {
  const worker = readFileSync(join(sourceDir, 'service_worker.js'), 'utf8');
  const kept = Object.fromEntries(readdirSync(siteDir).filter((name) => name !== workerName).sort()
    .map((name) => [name, sha256(readFileSync(join(siteDir, name)))]));
  const version = sha256(JSON.stringify(kept) + worker).slice(0, 16);
  writeFileSync(join(siteDir, workerName),
    `const version = '${version}';\nconst kept = ${JSON.stringify(kept, null, 2)};\n\n${worker}`);
  return version;
};
