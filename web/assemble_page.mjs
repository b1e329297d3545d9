// Puts the page together from its shell, its style sheet, its script and the emscripten
// module: hakohige.html with everything inside (it works opened from a disk), and site/,
// where the module's script and .wasm stand beside it for a web server.
//   node assemble_page.mjs WEB_SOURCE MODULE_DIR OUTPUT_DIR
import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [sourceDir, moduleDir, outputDir] = process.argv.slice(2);
const read = (path) => readFileSync(path, 'utf8');
const shell = read(join(sourceDir, 'shell.html'));
const style = read(join(sourceDir, 'page.css'));
const script = read(join(sourceDir, 'page.js'));

// Inside a <script>, only "</script" would end it early. Characters beyond ASCII are written
// as escapes, in the scripts as in the style sheet: a page that is ASCII throughout is read as
// 8-bit text, which browsers parse markedly faster than a page with a single character more.
const hex = (code) => code.toString(16);
const inline = (code) => code.replace(/<\/script/gi, '<\\/script')
  .replace(/[^\0-\x7f]/g, (c) => `\\u${hex(c.charCodeAt(0)).padStart(4, '0')}`);
const inlineStyle = (code) => code.replace(/[^\0-\x7f]/gu, (c) => `\\${hex(c.codePointAt(0))} `);
const page = (moduleTag) =>
  shell
    .replace('<!-- style -->', () => `<style>\n${inlineStyle(style)}</style>`)
    .replace('<!-- module -->', () => moduleTag)
    .replace('<!-- script -->', () => `<script>\n${inline(script)}</script>`);

// In the one file the .wasm is base64 in a script element of a type that is not run, which
// the shell's boot script decodes (base64 holds no "<").
const wasm = readFileSync(join(moduleDir, 'hakohige.wasm')).toString('base64');
mkdirSync(join(outputDir, 'site'), { recursive: true });
writeFileSync(join(outputDir, 'hakohige.html'),
  page(`<script type="application/octet-stream" id="module-bytes">${wasm}</script>\n` +
    `<script>\n${inline(read(join(moduleDir, 'hakohige.js')))}</script>`));
writeFileSync(join(outputDir, 'site', 'index.html'), page('<script src="hakohige.js"></script>'));
for (const name of ['hakohige.js', 'hakohige.wasm']) {
  copyFileSync(join(moduleDir, name), join(outputDir, 'site', name));
}
