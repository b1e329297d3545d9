// Puts the page together from its shell, its style sheet, its script and the emscripten
// module: hakohige.html with everything inside (it works opened from a disk), and site/,
// where the module's .wasm stands beside it for a web server.
//   node assemble_page.mjs WEB_SOURCE SINGLE_MODULE_JS PAIR_MODULE_DIR OUTPUT_DIR
import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [sourceDir, singleModule, pairDir, outputDir] = process.argv.slice(2);
const read = (path) => readFileSync(path, 'utf8');
const shell = read(join(sourceDir, 'shell.html'));
const style = read(join(sourceDir, 'page.css'));
const script = read(join(sourceDir, 'page.js'));

// Inside a <script>, only "</script" would end it early.
const inline = (code) => code.replace(/<\/script/gi, '<\\/script');
const page = (moduleTag) =>
  shell
    .replace('<!-- style -->', () => `<style>\n${style}</style>`)
    .replace('<!-- module -->', () => moduleTag)
    .replace('<!-- script -->', () => `<script>\n${inline(script)}</script>`);

mkdirSync(join(outputDir, 'site'), { recursive: true });
writeFileSync(join(outputDir, 'hakohige.html'),
  page(`<script>\n${inline(read(singleModule))}</script>`));
writeFileSync(join(outputDir, 'site', 'index.html'), page('<script src="hakohige.js"></script>'));
for (const name of ['hakohige.js', 'hakohige.wasm']) {
  copyFileSync(join(pairDir, name), join(outputDir, 'site', name));
}
