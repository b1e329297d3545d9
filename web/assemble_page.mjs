// Puts the page together from its shell, its style sheet, its script's parts and the emscripten
// module: hakohige.html with everything inside (it works opened from a disk), and site/,
// where the module's script and .wasm stand beside it for a web server, with what makes the
// folder an installable web app that opens without the network (offline_site.mjs).
//   node assemble_page.mjs WEB_SOURCE MODULE_DIR OUTPUT_DIR ICON_DIR LAYOUT_JSON
import { copyFileSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

import { withAppHead, writeAppFiles, writeServiceWorker } from './offline_site.mjs';
import { joinedScript, partFaults, scriptParts } from './script_parts.mjs';

const [sourceDir, moduleDir, outputDir, iconDir, layoutFile] = process.argv.slice(2);
const read = (path) => readFileSync(path, 'utf8');
const shell = read(join(sourceDir, 'shell.html'));
const style = read(join(sourceDir, 'page.css'));
// The page's script, the browser face's other half: it builds the controls from the layout
// that the C++ half gives, forwards each click to Form1 there, shows the controls' state and
// the messages, and paints the C++ half's marks of the two kept pictures on canvases. Form1's
// steps, every text, the controls' places, the pixels every line, box and border covers and
// the menu's items come from the C++ half. The script holds how the browser draws and reaches
// them: each text by its face's em box, the canvases on whole device pixels, the fit of the
// window and the layout for touch, the focus handed on from a control that an action
// disabled, the clipboard, the downloads and the print, and the menu's right click, long
// press and keys.
// Its parts in web/page/, one job each, are modules joined in their order into one closure
// (script_parts.mjs); a part that is not listed, or that reaches another's names otherwise
// than a module could, fails the build.
const partsDir = join(sourceDir, 'page');
const unlisted = readdirSync(partsDir).filter((name) => name.endsWith('.js') && !scriptParts.includes(name));
if (unlisted.length > 0) throw new Error(`web/page/${unlisted[0]} is not among the script's parts`);
const parts = scriptParts.map((name) => ({ name, text: read(join(partsDir, name)) }));
const faults = partFaults(parts);
if (faults.length > 0) throw new Error(`the page's script parts:\n${faults.join('\n')}`);
const script = `'use strict';\n(() => {\n${joinedScript(parts)}})();\n`;

// Inside a <script>, only "</script" would end it early. Characters beyond ASCII are written
// as escapes, in the scripts as in the style sheet: a page that is ASCII throughout is read as
// 8-bit text, which browsers parse markedly faster than a page with a single character more.
const hex = (code) => code.toString(16);
const inline = (code) => code.replace(/<\/script/gi, '<\\/script')
  .replace(/[^\0-\x7f]/g, (c) => `\\u${hex(c.charCodeAt(0)).padStart(4, '0')}`);
const inlineStyle = (code) => code.replace(/[^\0-\x7f]/gu, (c) => `\\${hex(c.codePointAt(0))} `);
// The layout, which is the same at every start, is in the page as JSON (the escapes above are
// JSON's too), so that the script builds the controls while the module compiles.
const layout = read(layoutFile);
const page = (moduleBytes, moduleTag) =>
  shell
    .replace('<!-- style -->', () => `<style>\n${inlineStyle(style)}</style>`)
    .replace('<!-- layout -->', () => `<script type="application/json" id="layout">${inline(layout)}</script>`)
    .replace('<!-- module bytes -->', () => moduleBytes)
    .replace('<!-- module -->', () => moduleTag)
    .replace('<!-- script -->', () => `<script>\n${inline(script)}</script>`);

// The module reaches no file: each of its imports that would call into a file system (a
// syscall, or a WASI call on a file descriptor, but for writing to the console) is one of
// no_file_system.js's, which stop the module, and not emscripten's silent stub.
const moduleScript = read(join(moduleDir, 'hakohige.js'));
const imports = /(?:asmLibraryArg|wasmImports)\s*=\s*\{([^}]*)\}/.exec(moduleScript);
if (!imports) throw new Error("the module's script names no imports");
const consoleCalls = ['_fd_write', '___syscall_ioctl'];
for (const [, name] of imports[1].matchAll(/:\s*([\w$]+)/g)) {
  if (!/^(?:___syscall_|_fd_)/.test(name) || consoleCalls.includes(name)) continue;
  if (!moduleScript.includes(`function ${name}(){abort("the page has no file system`)) {
    throw new Error(`the page's module calls ${name}, which reaches a file system: stop it in web/no_file_system.js`);
  }
}

// In the one file the .wasm is base64 in a script element of a type that is not run, which
// the shell's boot script decodes (base64 holds no "<").
const wasm = readFileSync(join(moduleDir, 'hakohige.wasm')).toString('base64');
const siteDir = join(outputDir, 'site');
// The site afresh, so that its service worker keeps exactly the files of this build.
rmSync(siteDir, { recursive: true, force: true });
mkdirSync(siteDir, { recursive: true });
writeFileSync(join(outputDir, 'hakohige.html'),
  page(`<script type="application/octet-stream" id="module-bytes">${wasm}</script>`,
    `<script>\n${inline(moduleScript)}</script>`));
writeFileSync(join(siteDir, 'index.html'),
  withAppHead(sourceDir, page('', '<script src="hakohige.js"></script>')));
for (const name of ['hakohige.js', 'hakohige.wasm']) {
  copyFileSync(join(moduleDir, name), join(siteDir, name));
}
writeAppFiles(sourceDir, iconDir, siteDir);
writeServiceWorker(sourceDir, siteDir);
