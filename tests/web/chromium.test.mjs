// The page in Chromium, the main browser test: the whole lesson on every sheet from file://
// held to the desktop build's Form1, the canvases' pixels where the kept picture puts the
// objects, the designed places, a workbook of the pupil's (read, and refused), the hint's
// download, copy, save, print, the box and the keyboard, what a screen reader hears, and the
// folder served over http: installable, opened again without the network, a new version.
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import { basename, dirname, join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import puppeteer from 'puppeteer-core';

import {
  byName, downloaded, launchChromium, nativeLesson, optionButton, otherWorkbook, pageFile, pageUrl,
  pdfInfo, pdfText, pngSize, scratch, serveSite, shippedWorkbook,
} from './browsers.mjs';
import { keepsVersionInUse, reopensWithoutNetwork, takesNewVersionWhole } from './offline_checks.mjs';
import { checkPlotPixels, settledWorkerInPage, stateInPage, treeNodes } from './page_checks.mjs';

const downloads = scratch('chromium');
let browser;

// A page at the designed size, scale 1; window.print only counted.
const openPage = async (url = pageUrl, viewport = { width: 1351, height: 694 }) => {
  const page = await browser.newPage();
  await page.setViewport({ ...viewport, deviceScaleFactor: viewport.deviceScaleFactor ?? 1 });
  await page.evaluateOnNewDocument(() => {
    window.printed = 0;
    window.print = () => { window.printed += 1; };
    window.refused = [];
    document.addEventListener('securitypolicyviolation',
      (event) => window.refused.push(`${event.violatedDirective} ${event.blockedURI}`));
  });
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.errors = errors;
  await page.goto(url);
  await page.waitForSelector('html[data-ready]', { timeout: 15000 });
  return page;
};
const state = (page) => page.evaluate(stateInPage);
// A sheet chosen and ①, ② and ③ on it, each state held to the desktop build's lesson from
// expected[at] on. Gives where the next sheet's states start.
const lessonOnSheet = async (page, sheet, expected, at) => {
  await page.click(optionButton(sheet));
  assert.deepEqual(await state(page), expected[at], `sheet ${sheet}: the choice`);
  for (const [i, button] of ['Command2', 'Command3', 'Command4'].entries()) {
    await page.click(byName(button));
    assert.deepEqual(await state(page), expected[at + 1 + i], `sheet ${sheet}: ${button}`);
  }
  return at + 4;
};
const run = (page) => (fn, ...args) => page.evaluate(fn, ...args);

before(async () => {
  browser = await launchChromium(puppeteer, downloads);
});
after(async () => {
  await browser?.close();
});

describe('the lesson', () => {
  test('every sheet of the shipped workbook, from file://, as the desktop build gives it', async () => {
    const expected = nativeLesson();
    const page = await openPage();
    let at = 0;
    for (let sheet = 0; sheet < 6; ++sheet) {
      at = await lessonOnSheet(page, sheet, expected, at);
      const shown = await state(page);
      await checkPlotPixels(run(page), shown.pictures.Picture3, `sheet ${sheet}`);
      // The controls show the state: the title on white, ② and ③ enabled, both surfaces.
      const controls = await page.evaluate(() => ({
        label1: document.getElementById('Label1').textContent,
        command3: !document.getElementById('Command3').disabled,
        command4: !document.getElementById('Command4').disabled,
        shown: ['Picture2', 'Picture3'].map((id) => !document.getElementById(id).hidden),
        title: document.title,
      }));
      assert.deepEqual(controls, {
        label1: shown.controls.label1Caption, command3: true, command4: true, shown: [true, true],
        title: shown.controls.caption,
      });
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('the lesson the page runs aside while idle leaves the pupil\'s page as it was', async () => {
    const expected = nativeLesson();
    const page = await openPage();
    const shown = () => page.evaluate(() => ({
      label1: document.getElementById('Label1').textContent,
      surfaces: ['Picture2', 'Picture3'].map((id) => !document.getElementById(id).hidden),
      focus: document.activeElement.id,
    }));
    const atReady = { state: await state(page), shown: await shown() };
    await page.waitForSelector('html[data-warm]', { timeout: 15000 });
    assert.deepEqual({ state: await state(page), shown: await shown() }, atReady);
    assert.deepEqual(atReady.shown, { label1: '', surfaces: [false, false], focus: 'Command2' });
    // The pupil's own lesson then goes as the desktop build's.
    await lessonOnSheet(page, 0, expected, 0);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('the texts lie where the kept picture puts them: dark pixels inside each line box', async () => {
    const page = await openPage();
    for (const button of ['Command2', 'Command3', 'Command4']) await page.click(byName(button));
    const inked = await page.evaluate(() => {
      const { pictures } = window.hakohige.state();
      return ['Picture2', 'Picture3'].map((name) => {
        const context = document.getElementById(name).getContext('2d');
        const inset = window.hakohige.layout().controls.find((c) => c.name === name).borderPixels;
        return pictures[name].texts.map((text) => {
          // The first glyph's box: from the top left of the line box, one em each way.
          const data = context.getImageData(text.left + inset, text.top + inset, text.size, text.size).data;
          let count = 0;
          for (let i = 0; i < data.length; i += 4) count += data[i] + data[i + 1] + data[i + 2] < 300;
          return { text: text.text, count };
        });
      });
    });
    for (const texts of inked) {
      for (const { text, count } of texts) {
        if (text.trim() !== '') assert.ok(count > 5, `"${text}" has ink in its line box (${count})`);
      }
    }
    await page.close();
  });

  test('the controls stand at their designed places, in their sizes and fonts', async () => {
    const page = await openPage();
    for (const button of ['Command2', 'Command3', 'Command4', 'Command6']) await page.click(byName(button));
    const placed = await page.evaluate(() => {
      const layout = window.hakohige.layout();
      const all = [...layout.controls, ...layout.pageControls];
      const form = document.getElementById('form1').getBoundingClientRect();
      return all.map((control) => {
        const element = document.getElementById(control.name);
        const box = element.getBoundingClientRect();
        return {
          control,
          box: { left: box.left - form.left, top: box.top - form.top, width: box.width, height: box.height },
          font: parseFloat(getComputedStyle(element).fontSize),
        };
      });
    });
    for (const { control, box, font } of placed) {
      const { left, top, width, height } = control;
      assert.deepEqual(box, { left, top, width, height }, control.name);
      assert.equal(font, control.fontPixels, `${control.name}: font size`);
    }
    // The page's own controls cover no designed one.
    const designed = placed.filter(({ control }) => !['OpenWorkbook', 'DeviceNote', 'HintNote'].includes(control.name));
    for (const extra of placed.filter((p) => !designed.includes(p))) {
      const a = extra.control;
      for (const { control: b } of designed) {
        const apart = a.left + a.width <= b.left || b.left + b.width <= a.left ||
          a.top + a.height <= b.top || b.top + b.height <= a.top;
        assert.ok(apart, `${a.name} overlaps ${b.name}`);
      }
    }
    await page.close();
  });

  test('the window scales as one picture, canvases one pixel to a device pixel', async () => {
    for (const viewport of [
      { width: 1366, height: 768 }, { width: 1180, height: 820, deviceScaleFactor: 2 },
      { width: 820, height: 1180, deviceScaleFactor: 2 }, { width: 1024, height: 768 },
    ]) {
      const page = await openPage(pageUrl, viewport);
      for (const button of ['Command2', 'Command3', 'Command4']) await page.click(byName(button));
      const fitted = await page.evaluate(() => {
        const form = document.getElementById('form1').getBoundingClientRect();
        const canvas = document.getElementById('Picture3');
        const box = canvas.getBoundingClientRect();
        return {
          form: { left: form.left, top: form.top, right: form.right, bottom: form.bottom },
          canvas: [canvas.width, canvas.height], box: [box.left, box.top, box.right, box.bottom],
          ratio: devicePixelRatio,
        };
      });
      const scale = Math.min(viewport.width / 1351, viewport.height / 694);
      assert.ok(Math.abs(fitted.form.right - fitted.form.left - 1351 * scale) < 1, JSON.stringify(fitted));
      assert.ok(fitted.form.left >= 0 && fitted.form.top >= 0);
      assert.ok(fitted.form.right <= viewport.width + 0.5 && fitted.form.bottom <= viewport.height + 0.5);
      // The canvas holds the whole surface, 1041 by 353 CSS pixels scaled, between edges on
      // whole device pixels, one canvas pixel to each device pixel between them.
      const [left, top, right, bottom] = fitted.box.map((at) => at * fitted.ratio);
      for (const edge of [left, top, right, bottom]) {
        assert.ok(Math.abs(edge - Math.round(edge)) < 0.01, `an edge on a device pixel: ${JSON.stringify(fitted)}`);
      }
      assert.equal(fitted.canvas[0], Math.round(right - left), JSON.stringify(fitted));
      assert.equal(fitted.canvas[1], Math.round(bottom - top), JSON.stringify(fitted));
      assert.ok(Math.abs(fitted.canvas[0] - 1041 * scale * fitted.ratio) <= 1, JSON.stringify(fitted));
      assert.ok(Math.abs(fitted.canvas[1] - 353 * scale * fitted.ratio) <= 1, JSON.stringify(fitted));
      await page.close();
    }
  });
});

describe('workbooks', () => {
  test('a workbook opened through the file input gives its own numbers', async () => {
    const page = await openPage();
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click(byName('OpenWorkbook'))]);
    await chooser.accept([otherWorkbook]);
    await page.waitForFunction(() => window.hakohige.state().controls.caption.includes('自分のデータ.xlsx'));
    for (const button of ['Command2', 'Command3', 'Command4']) await page.click(byName(button));
    const shown = await state(page);
    assert.equal(shown.message, null);
    assert.equal(shown.controls.label1Caption, '自分で集めたデータ');
    assert.match(shown.tableText, /春\t2\t2\.5\t5\t9\t11\n秋\t9\t10\.5\t13\.5\t17\.5\t20\n\(回\)/);
    assert.ok(shown.pictures.Picture3.texts.some((t) => t.text === ' (回)'));
    await checkPlotPixels(run(page), shown.pictures.Picture3, 'the opened workbook');
    await page.close();
  });

  test('a damaged workbook: the message in the box, nothing changed, focus back', async () => {
    const damaged = join(downloads, '壊れた.xlsx');
    writeFileSync(damaged, readFileSync(shippedWorkbook).subarray(0, 2000));
    const page = await openPage();
    for (const button of ['Command2', 'Command3']) await page.click(byName(button));
    const before = await state(page);
    await page.focus(byName('OpenWorkbook'));
    await (await page.$('#workbook-input')).uploadFile(damaged);
    await page.waitForSelector('dialog#message[open]');
    const box = await page.evaluate(() => ({
      title: document.getElementById('message-title').textContent,
      text: document.getElementById('message-text').textContent,
      kind: document.getElementById('message').dataset.kind,
      focused: document.activeElement.id,
    }));
    const after = await state(page);
    assert.equal(box.title, before.controls.caption);
    assert.equal(box.kind, 'failure');
    assert.equal(box.text, after.message.text);
    assert.match(box.text, /壊れた\.xlsx|読め|開け/);
    assert.equal(box.focused, 'message-ok');
    assert.deepEqual({ ...after, message: null }, before);
    await page.keyboard.press('Enter');
    await page.waitForSelector('dialog#message:not([open])');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'OpenWorkbook');
    await page.close();
  });

  test('a workbook dropped onto the page is opened', async () => {
    const page = await openPage();
    const bytes = [...readFileSync(otherWorkbook)];
    await page.evaluate((content) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([new Uint8Array(content)], '落とした.xlsx'));
      for (const type of ['dragover', 'drop']) {
        document.getElementById('Picture3').parentElement.dispatchEvent(
          new DragEvent(type, { dataTransfer: transfer, bubbles: true, cancelable: true }));
      }
    }, bytes);
    await page.waitForFunction(() => window.hakohige.state().controls.caption.endsWith('落とした.xlsx'));
    await page.click(byName('Command2'));
    assert.equal((await state(page)).controls.label1Caption, '自分で集めたデータ');
    await page.close();
  });

  test('a drop of anything but one workbook says why in the box and reads nothing', async () => {
    const page = await openPage();
    for (const button of ['Command2', 'Command3']) await page.click(byName(button));
    const before = await state(page);
    for (const [names, expected] of [
      [['メモ.txt'], '「メモ.txt」は .xlsx のブックではないため開けません。'],
      [['a.xlsx', 'b.xlsx'], 'ファイルは一度に１つしか開けません。'],
    ]) {
      await page.evaluate((files) => {
        const transfer = new DataTransfer();
        for (const name of files) transfer.items.add(new File([new Uint8Array([1, 2, 3])], name));
        for (const type of ['dragover', 'drop']) {
          document.getElementById('Picture3').parentElement.dispatchEvent(
            new DragEvent(type, { dataTransfer: transfer, bubbles: true, cancelable: true }));
        }
      }, names);
      await page.waitForSelector('dialog#message[open]');
      const text = await page.$eval('#message-text', (e) => e.textContent);
      assert.ok(text.startsWith(expected), text);
      assert.deepEqual({ ...(await state(page)), message: null }, before);
      // The box is read out; the status line does not repeat what ② drew before it.
      assert.equal(await page.$eval('#drawn-notice', (e) => e.textContent), '');
      await page.keyboard.press('Enter');
      await page.waitForSelector('dialog#message:not([open])');
    }
    await page.close();
  });

  test('the hint downloads the shipped workbook and says so', async () => {
    const page = await openPage();
    assert.equal(await page.$eval(byName('HintNote'), (e) => e.hidden), true);
    await page.click(byName('Command6'));
    const bytes = await downloaded(downloads, 'データＢ.xlsx');
    assert.deepEqual(bytes, readFileSync(shippedWorkbook));
    assert.equal(await page.$eval(byName('HintNote'), (e) => e.hidden), false);
    assert.equal((await state(page)).message, null);
    await page.close();
  });
});

describe('taking the pictures out', () => {
  test('the menu saves the plot and the handout as SVG with their texts and as PNG at twice their size', async () => {
    const page = await openPage();
    for (const button of ['Command2', 'Command3', 'Command4']) await page.click(byName(button));
    const shown = await state(page);
    // An item of the plot's menu, then a format of the page's save dialog.
    const save = async (action, ending) => {
      await page.click(byName('Picture3'), { button: 'right' });
      await page.waitForSelector('#menu:not([hidden])');
      await page.click(`#menu button[data-action="${action}"]`);
      await page.waitForSelector('#formats[open]');
      await page.click(`#formats button[value="${ending}"]`);
    };
    await save('savePicture', '.svg');
    const svg = (await downloaded(downloads, '箱ひげ図.svg')).toString('utf8');
    for (const text of shown.pictures.Picture3.texts) {
      assert.ok(svg.includes(`>${text.text.replace(/&/g, '&amp;').replace(/</g, '&lt;')}</text>`), text.text);
    }
    assert.match(svg, /^(<\?xml [^>]*>\s*)?<svg [^>]*width="1041" height="353"/);
    await save('savePicture', '.png');
    assert.deepEqual(pngSize(await downloaded(downloads, '箱ひげ図.png')), { width: 2082, height: 706 });
    // The handout: the title, the table and the plot in the part of the window that holds them.
    await save('saveHandout', '.svg');
    const handout = (await downloaded(downloads, '四分位数の表と箱ひげ図.svg')).toString('utf8');
    for (const text of [shown.controls.label1Caption, '最小値', '１組']) assert.ok(handout.includes(`>${text}</text>`), text);
    assert.match(handout, /<svg [^>]*width="1041" height="609"/);
    await save('saveHandout', '.png');
    assert.deepEqual(pngSize(await downloaded(downloads, '四分位数の表と箱ひげ図.png')), { width: 2082, height: 1218 });
    // The menu's items, as every face has them, and the view 「くわしく見る」 last.
    await page.click(byName('Picture2'), { button: 'right' });
    const items = await page.$$eval('#menu > *', (all) => all.map((e) => e.dataset.action ?? e.getAttribute('role')));
    assert.deepEqual(items, ['copy', 'copyPicture', 'savePicture', 'print', 'separator', 'saveHandout', 'printHandout',
      'separator', 'openView']);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('print: one landscape A4 page holding the title, the table and the plot as text', async () => {
    const page = await openPage();
    for (const button of ['Command2', 'Command3', 'Command4']) await page.click(byName(button));
    const shown = await state(page);
    // Ctrl+P on a surface prints it; the menu's handout item prints both with the title.
    await page.focus(byName('Picture3'));
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyP');
    await page.keyboard.up('Control');
    assert.equal(await page.evaluate(() => window.printed), 1);
    await page.click(byName('Picture2'), { button: 'right' });
    await page.waitForSelector('#menu:not([hidden])');
    await page.click('#menu button[data-action="printHandout"]');
    assert.equal(await page.evaluate(() => window.printed), 2);
    const pdf = join(downloads, 'print.pdf');
    await page.pdf({ path: pdf, preferCSSPageSize: true, printBackground: true });
    assert.match(pdfInfo(pdf), /Pages:\s+1\n/);
    assert.match(pdfInfo(pdf), /Page size:\s+841\.\d+ x 59[45]\.\d+ pts \(A4\)/);
    const text = pdfText(pdf);
    for (const expected of [shown.controls.label1Caption, '最小値', '第３四分位数', '１組', '(点)']) {
      assert.ok(text.includes(expected), `the printed page holds ${expected}:\n${text}`);
    }
    await page.close();
  });

  test('copy: the table as tab-separated text and HTML, its picture by its own item; the plot as PNG', async () => {
    await browser.defaultBrowserContext().overridePermissions('file://',
      ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    const page = await openPage();
    for (const button of ['Command2', 'Command3', 'Command4']) await page.click(byName(button));
    const shown = await state(page);
    const read = async () => page.evaluate(async () => {
      const items = await navigator.clipboard.read();
      const out = {};
      for (const type of items[0].types) {
        const blob = await items[0].getType(type);
        if (type.startsWith('text/')) {
          out[type] = await blob.text();
        } else {
          const { width, height } = await createImageBitmap(blob);
          out[type] = [width, height];
        }
      }
      return out;
    });
    await page.focus(byName('Picture2'));
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyC');
    await page.keyboard.up('Control');
    await page.waitForFunction(async () => (await navigator.clipboard.read())[0].types.includes('text/html'));
    const table = await read();
    assert.equal(table['text/plain'], shown.tableText);
    assert.match(table['text/html'], /<table[^>]*>.*最小値.*<\/table>/s);
    // No picture beside the cells: a spreadsheet would paste it in their place.
    assert.equal(table['image/png'], undefined);
    await page.click(byName('Picture2'), { button: 'right' });
    await page.waitForSelector('#menu:not([hidden])');
    await (await page.$$('#menu button'))[1].click();
    await page.waitForFunction(async () => !(await navigator.clipboard.read())[0].types.includes('text/plain'));
    const tablePicture = await read();
    // Each picture at the saved PNG's scale, twice the designed size, whatever the screen's.
    assert.deepEqual(tablePicture, { 'image/png': [1041 * 2, 170 * 2] });
    await page.keyboard.press('Escape');
    await page.evaluate(() => navigator.clipboard.writeText('-'));
    await page.click(byName('Picture3'), { button: 'right' });
    await page.waitForSelector('#menu:not([hidden])');
    await (await page.$$('#menu button'))[0].click();
    await page.waitForFunction(async () => !(await navigator.clipboard.read())[0].types.includes('text/plain'));
    const plot = await read();
    assert.deepEqual(plot, { 'image/png': [1041 * 2, 353 * 2] });
    await page.close();
  });
});

describe('the box and the keyboard', () => {
  test('the lesson by the keyboard alone, in the designed tab order', async () => {
    const page = await openPage();
    const focused = () => page.evaluate(() => document.activeElement.id || document.activeElement.closest('[id]')?.id);
    assert.equal(await focused(), 'Command2');
    await page.keyboard.press('Enter');
    const order = [];
    for (let i = 0; i < 5; ++i) {
      await page.keyboard.press('Tab');
      order.push(await focused());
    }
    // ③ is off and both surfaces hidden until ② and ③: after Command2, Command1, Command3,
    // Command6, the sheet chosen, ブックを開く…
    assert.deepEqual(order, ['Command1', 'Command3', 'Command6', 'Option1(0)', 'OpenWorkbook']);
    await page.keyboard.down('Shift');
    for (let i = 0; i < 3; ++i) await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    assert.equal(await focused(), 'Command3');
    await page.keyboard.press('Enter');
    await page.keyboard.press('Tab');
    assert.equal(await focused(), 'Picture2');
    await page.keyboard.press('Tab');
    assert.equal(await focused(), 'Command4');
    await page.keyboard.press(' ');
    assert.equal((await state(page)).pictures.Picture3.shown, true);
    // The option buttons: one tab stop, the arrow keys choose the sheet.
    await page.focus(optionButton(0));
    await page.keyboard.press('ArrowRight');
    const chosen = await state(page);
    assert.equal(chosen.sheetName, 'データ１');
    assert.equal(chosen.disabled.includes('Command3'), true);
    assert.equal(chosen.pictures.Picture2.shown, false);
    assert.equal(await page.$eval(optionButton(1), (e) => e.checked), true);
    await page.close();
  });

  test('終了 returns the page to its start where it may not close itself', async () => {
    const page = await openPage();
    const start = await state(page);
    await page.evaluate(() => { window.close = () => {}; });
    await page.click(optionButton(2));
    await page.click(byName('Command6'));
    await page.click(byName('Command1'));
    await page.waitForFunction(() => document.activeElement.id === 'Command2');
    assert.deepEqual(await state(page), start);
    assert.equal(await page.$eval(optionButton(0), (e) => e.checked), true);
    assert.equal(await page.$eval(byName('HintNote'), (e) => e.hidden), true);
    await page.close();
  });

  test('the surfaces are images by name; the buttons, radios and canvases are named', async () => {
    const page = await openPage();
    const names = await page.evaluate(() => ['Picture2', 'Picture3'].map((id) => {
      const canvas = document.getElementById(id);
      return [canvas.getAttribute('role'), canvas.getAttribute('aria-label')];
    }));
    assert.deepEqual(names, [['img', '四分位数の表'], ['img', '箱ひげ図']]);
    const tree = await page.accessibility.snapshot();
    const all = JSON.stringify(tree);
    for (const name of ['① データの読み込み', 'データ作成のヒント', 'データ５', '終了']) {
      assert.ok(all.includes(`"name":"${name}"`), name);
    }
    await page.close();
  });
});

describe('what a screen reader hears', () => {
  const tree = async (page) => treeNodes(await page.accessibility.snapshot({ interestingOnly: false }));
  const named = (nodes, name) => nodes.find((node) => node.name === name);

  test('after ② the table as a table, its ten numbers in their cells; after ③ the plot described', async () => {
    const page = await openPage();
    for (const button of ['Command2', 'Command3']) await page.click(byName(button));
    const shown = await state(page);
    const [headings, first, second, [unit]] = shown.tableCells;
    let nodes = await tree(page);
    const table = nodes.find((node) => node.role === 'table');
    assert.equal(table.name, shown.controls.label1Caption);
    const inTable = treeNodes(table);
    const roles = (role) => inTable.filter((node) => node.role === role).map((node) => node.name);
    assert.deepEqual(roles('columnheader'), headings.slice(1));
    assert.deepEqual(roles('rowheader'), [first[0], second[0]]);
    const numbers = [...first.slice(1), ...second.slice(1)];
    assert.equal(numbers.length, 10);
    assert.deepEqual(roles('cell'), [headings[0], ...numbers, unit]);
    assert.equal(named(nodes, '四分位数の表').description, shown.tableDescription);
    // Not before ③: the plot is hidden and says nothing.
    assert.equal(named(nodes, '箱ひげ図'), undefined);

    await page.click(byName('Command4'));
    const plotted = await state(page);
    nodes = await tree(page);
    const plot = named(nodes, '箱ひげ図');
    assert.equal(plot.role, 'image');
    assert.ok(plotted.plotDescription !== '');
    assert.equal(plot.description, plotted.plotDescription);
    for (const number of numbers) assert.ok(plot.description.includes(number), number);

    // Another sheet hides the table again; ② on it gives its own numbers.
    await page.click(optionButton(1));
    nodes = await tree(page);
    assert.equal(nodes.find((node) => node.role === 'table'), undefined);
    for (const button of ['Command2', 'Command3']) await page.click(byName(button));
    const other = await state(page);
    nodes = await tree(page);
    const cells = treeNodes(nodes.find((node) => node.role === 'table'))
      .filter((node) => node.role === 'cell').map((node) => node.name);
    assert.deepEqual(cells.slice(1, 6), other.tableCells[1].slice(1));
    assert.equal(nodes.find((node) => node.role === 'table').name, other.controls.label1Caption);
    // As ② and ③ draw, a status line says so, the focus staying on the button; a sheet choice
    // empties it.
    const notice = () => page.evaluate(() => {
      const line = document.getElementById('drawn-notice');
      return `${line.getAttribute('role')} ${line.textContent}`;
    });
    await page.waitForFunction(() => document.getElementById('drawn-notice').textContent !== '');
    assert.equal(await notice(), 'status 四分位数の表を表示しました。');
    await page.click(byName('Command4'));
    await page.waitForFunction(() => document.getElementById('drawn-notice').textContent.includes('箱ひげ図'));
    assert.equal(await notice(), 'status 箱ひげ図を表示しました。');
    assert.ok((await tree(page)).some((node) => node.role === 'status'));
    await page.click(optionButton(2));
    assert.equal(await notice(), 'status ');
    for (const button of ['Command2', 'Command3']) await page.click(byName(button));
    // The title is read out as ① changes it, and not again after every other action.
    assert.equal(await page.$eval(byName('Label1'), (e) => e.getAttribute('aria-live')), 'polite');
    await page.evaluate(() => { window.titleText = document.getElementById('Label1').firstChild; });
    await page.click(byName('Command4'));
    assert.equal(await page.evaluate(() => document.getElementById('Label1').firstChild === window.titleText), true);
    await page.close();
  });

  test('the message box is a modal alert dialog: its caption, its text, nothing else to reach', async () => {
    const page = await openPage();
    const cases = [
      // The notice after ①: a sheet whose second series has no values.
      { what: 'information', open: async () => {
        await (await page.$('#workbook-input')).uploadFile(otherWorkbook);
        await page.waitForFunction(() => window.hakohige.state().controls.caption.includes('自分のデータ.xlsx'));
        await page.click(optionButton(1));
        await page.click(byName('Command2'));
      } },
      { what: 'failure', open: async () => {
        const damaged = join(downloads, '壊れた.xlsx');
        writeFileSync(damaged, readFileSync(shippedWorkbook).subarray(0, 2000));
        await (await page.$('#workbook-input')).uploadFile(damaged);
      } },
    ];
    for (const { what, open } of cases) {
      await open();
      await page.waitForSelector('dialog#message[open]');
      const shown = await state(page);
      assert.equal(shown.message.kind, what);
      const nodes = await tree(page);
      const box = nodes.find((node) => node.role === 'alertdialog');
      assert.ok(box, `${what}: an alert dialog`);
      assert.equal(box.name, shown.controls.caption, what);
      // As a screen reader reads it: the box's own text alone, its lines run together.
      assert.equal(box.description, shown.message.text.replace(/\s+/g, ' '), what);
      assert.equal(box.modal, true, what);
      // Behind the modal box the window's controls are out of reach.
      assert.equal(named(nodes, '① データの読み込み'), undefined, what);
      const ok = treeNodes(box).find((node) => node.role === 'button');
      assert.equal(ok.name, (await page.evaluate(() => window.hakohige.layout())).texts.ok, what);
      assert.equal(ok.focused, true, what);
      await page.keyboard.press('Enter');
      await page.waitForSelector('dialog#message:not([open])');
    }
    await page.close();
  });
});

describe('the view 「くわしく見る」', () => {
  const lessonState = async (page) => (await state(page)).lessonView;
  const summarised = async (page) => {
    for (const button of ['Command2', 'Command3']) await page.click(byName(button));
  };
  const ctrl = async (page, key) => {
    await page.keyboard.down('Control');
    await page.keyboard.press(key);
    await page.keyboard.up('Control');
  };
  // What the section shows: its place, its figures' canvases with their names and
  // descriptions, and where the focus is.
  const shownView = (page) => page.evaluate(() => {
    const section = document.getElementById('lesson');
    const canvases = [...section.querySelectorAll('canvas')].filter((c) => !c.hidden);
    return {
      hidden: section.hidden,
      top: section.getBoundingClientRect().top + scrollY,
      windowBottom: document.getElementById('form1').getBoundingClientRect().bottom + scrollY,
      plotBottom: document.getElementById('Picture3').getBoundingClientRect().bottom + scrollY,
      names: canvases.map((c) => c.getAttribute('aria-label')),
      descriptions: canvases.map((c) => document.getElementById(c.getAttribute('aria-describedby')).textContent),
      focused: document.activeElement.closest('#lesson') ? canvases.indexOf(document.activeElement) : document.activeElement.id,
      scrolled: scrollY,
    };
  });

  test('its control: below ③ in the green, 105 twips above ブックを開く…, last in the tab order, on with ③', async () => {
    const page = await openPage();
    const places = await page.evaluate(() => Object.fromEntries(['LessonView', 'OpenWorkbook'].map((id) => {
      const box = document.getElementById(id).getBoundingClientRect();
      return [id, [box.left, box.top, box.width, box.height]];
    })));
    assert.deepEqual(places.LessonView, [24, 400, 217, 33]);
    assert.equal(places.OpenWorkbook[1] - (places.LessonView[1] + places.LessonView[3]), 105 / 15);
    assert.equal(await page.$eval(byName('LessonView'), (e) => e.textContent), 'くわしく見る');
    const focusable = await page.$$eval('#form1 button, #form1 input, #form1 canvas', (all) => all.map((e) => e.id || e.value));
    assert.equal(focusable.at(-1), 'LessonView');
    assert.equal(await page.$eval(byName('LessonView'), (e) => e.disabled), true);
    await page.click(byName('Command2'));
    assert.equal(await page.$eval(byName('LessonView'), (e) => e.disabled), true);
    await page.click(byName('Command3'));
    assert.equal(await page.$eval(byName('LessonView'), (e) => e.disabled), false);
    // By the keyboard: the tab after ブックを開く… reaches it.
    await page.focus(byName('OpenWorkbook'));
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'LessonView');
    await page.keyboard.press('Enter');
    assert.equal((await lessonState(page)).open, true);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('opened after ② and ③: below the window, a canvas per figure painted from its marks, named and described', async () => {
    const page = await openPage();
    await summarised(page);
    await page.click(byName('Command4'));
    await page.click(byName('LessonView'));
    const view = await lessonState(page);
    const shown = await shownView(page);
    assert.equal(shown.hidden, false);
    assert.ok(shown.top >= shown.windowBottom, `the section at ${shown.top}, the window to ${shown.windowBottom}`);
    assert.ok(shown.scrolled > 0, 'the page scrolled to the section');
    assert.deepEqual(shown.names, view.figures.map((f) => f.name));
    assert.deepEqual(shown.descriptions, view.figures.map((f) => f.description));
    assert.deepEqual(shown.names.map((n) => n.split('（')[0]), ['四分位数の求め方', 'ドットプロットと箱ひげ図', 'ヒストグラムと度数分布表']);
    assert.equal(shown.focused, 0, 'the focus on the first figure');
    // Each canvas holds the C++ half's marks at its factor, pixel for pixel, its ink black.
    const compared = await page.evaluate(() => [...document.querySelectorAll('#lesson canvas')].map((canvas, at) => {
      const factor = canvas.width / hakohige.state().lessonView.figures[at].width;
      const painted = hakohige.canvas(`Figure(${at})`, factor);
      const a = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      const b = painted.getContext('2d').getImageData(0, 0, painted.width, painted.height).data;
      let differing = 0;
      let black = 0;
      for (let i = 0; i < a.length; i += 4) {
        if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) ++differing;
        if (a[i] === 0 && a[i + 1] === 0 && a[i + 2] === 0) ++black;
      }
      return { size: [canvas.width, painted.width, canvas.height, painted.height], differing, black,
        cssWidth: canvas.getBoundingClientRect().width, room: canvas.parentElement.clientWidth };
    }));
    for (const [at, c] of compared.entries()) {
      assert.equal(c.size[0], c.size[1], `figure ${at}`);
      assert.equal(c.size[2], c.size[3], `figure ${at}`);
      assert.equal(c.differing, 0, `figure ${at}`);
      assert.ok(c.black > 1000, `figure ${at}: ${c.black} black pixels`);
      assert.ok(c.cssWidth <= c.room && c.cssWidth > c.room - 2, `figure ${at}: ${c.cssWidth} in ${c.room}`);
    }
    // Another sheet chosen, the view goes with what ② summarised.
    await page.click(optionButton(2));
    assert.equal((await shownView(page)).hidden, true, 'a sheet choice empties it');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('the measures of 数学Ⅰ by their check box, the class width by its choice', async () => {
    const page = await openPage();
    await summarised(page);
    await page.click(byName('LessonView'));
    const before = await lessonState(page);
    await page.click('#lesson-measures');
    const measured = await lessonState(page);
    assert.equal(measured.measuresShown, true);
    assert.equal(measured.figures.length, before.figures.length + 1);
    assert.match(measured.figures.at(-1).name, /^数学Ⅰの値/);
    assert.deepEqual((await shownView(page)).names, measured.figures.map((f) => f.name));
    assert.equal(await page.evaluate(() => document.activeElement.id), 'lesson-measures');
    await page.click('#lesson-measures');
    assert.equal((await lessonState(page)).figures.length, before.figures.length);
    // The choice offers the C++ half's widths, as it writes them, the chosen one selected.
    const options = await page.$$eval('#lesson-class-width option', (all) => all.map((o) => [o.value, o.textContent]));
    assert.deepEqual(options, before.classWidths.map(({ width, text }) => [String(width), text]));
    assert.equal(await page.$eval('#lesson-class-width', (e) => e.value), String(before.classWidth));
    assert.ok(options.length > 1, `widths offered: ${options}`);
    await page.select('#lesson-class-width', options[1][0]);
    const chosen = await lessonState(page);
    assert.equal(chosen.classWidth, Number(options[1][0]));
    assert.notEqual(chosen.figures.at(-1).name, before.figures.at(-1).name, 'the histogram names its width');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('Escape and the close control close it, the focus back on its control', async () => {
    const page = await openPage();
    await summarised(page);
    await page.click(byName('LessonView'));
    await page.keyboard.press('Escape');
    let shown = await shownView(page);
    assert.equal((await lessonState(page)).open, false);
    assert.equal(shown.hidden, true);
    assert.equal(shown.focused, 'LessonView');
    assert.equal(shown.scrolled, 0);
    assert.equal(await page.evaluate(() => document.documentElement.classList.contains('lesson-open')), false);
    await page.keyboard.press('Enter');
    await page.click('#lesson-close');
    shown = await shownView(page);
    assert.equal(shown.hidden, true);
    assert.equal(shown.focused, 'LessonView');
    await page.close();
  });

  test('the surfaces\' menu item and Ctrl+K open it, the browser\'s own Ctrl+K kept back', async () => {
    const page = await openPage();
    await page.evaluate(() => {
      window.keptBack = [];
      window.addEventListener('keydown', (event) => {
        if (event.key === 'k') window.keptBack.push(event.defaultPrevented);
      });
    });
    await summarised(page);
    await page.click(byName('Picture2'), { button: 'right' });
    await page.waitForSelector('#menu:not([hidden])');
    const item = await page.$eval('#menu button[data-action="openView"]', (e) => [e.textContent, e.getAttribute('aria-keyshortcuts')]);
    assert.deepEqual(item, ['くわしく見るCtrl+K', 'Control+K']);
    await page.click('#menu button[data-action="openView"]');
    assert.equal((await lessonState(page)).open, true);
    assert.equal((await shownView(page)).focused, 0);
    await page.keyboard.press('Escape');
    await page.focus(byName('Picture2'));
    await ctrl(page, 'KeyK');
    assert.equal((await lessonState(page)).open, true);
    assert.deepEqual(await page.evaluate(() => window.keptBack), [true]);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('a figure\'s menu: its items and keys; the worksheet and its key printed as two landscape A4 pages', async () => {
    const page = await openPage();
    await summarised(page);
    await page.click(byName('Command4'));
    await page.click(byName('LessonView'));
    const figure = '#lesson canvas';
    await page.click(figure, { button: 'right' });
    await page.waitForSelector('#menu:not([hidden])');
    const items = await page.$$eval('#menu > *', (all) => all.map((e) => e.dataset.action ?? e.getAttribute('role')));
    assert.deepEqual(items, ['copyPicture', 'savePicture', 'print', 'separator', 'printWorksheet']);
    await page.click('#menu button[data-action="printWorksheet"]');
    assert.equal(await page.evaluate(() => window.printed), 1);
    const sheet = await page.$$eval('#print-sheet svg', (all) => all.map((svg) => [svg.getAttribute('class'),
      svg.querySelector('title').textContent]));
    assert.deepEqual(sheet, [['page', '箱ひげ図のワークシート'], ['page', '箱ひげ図のワークシート']]);
    const pdf = join(downloads, 'worksheet.pdf');
    await page.pdf({ path: pdf, preferCSSPageSize: true, printBackground: true });
    assert.match(pdfInfo(pdf), /Pages:\s+2\n/);
    assert.match(pdfInfo(pdf), /Page size:\s+841\.\d+ x 59[45]\.\d+ pts \(A4\)/);
    // The worksheet without the numbers, its key with them: the sorted data in both, the
    // median in the key's table and working too.
    const [sheetText, keyText] = pdfText(pdf).split('\f');
    const median = (await state(page)).tableCells[1][3];
    const times = (text) => text.split(median).length - 1;
    assert.ok(times(keyText) > times(sheetText), `the median ${median}: ${times(keyText)} in the key, ${times(sheetText)} on the sheet`);
    // Ctrl+P on a figure prints it alone, as wide as the page.
    await page.focus(figure);
    await ctrl(page, 'KeyP');
    assert.equal(await page.evaluate(() => window.printed), 2);
    assert.deepEqual(await page.$$eval('#print-sheet svg', (all) => all.map((svg) => svg.getAttribute('class'))), ['surface']);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('in the band layout, on a tablet, it stands after the plot at the band\'s width', async () => {
    const page = await openPage(pageUrl, { width: 820, height: 1180, hasTouch: true, isMobile: true });
    assert.equal(await page.evaluate(() => hakohige.touchLayout()), true);
    await summarised(page);
    await page.click(byName('Command4'));
    await page.click(byName('LessonView'));
    const shown = await shownView(page);
    assert.equal(shown.hidden, false);
    assert.ok(shown.top >= shown.plotBottom, `the section at ${shown.top}, the plot to ${shown.plotBottom}`);
    const widths = await page.evaluate(() => [document.getElementById('lesson').getBoundingClientRect().width,
      document.getElementById('form1').getBoundingClientRect().width]);
    assert.ok(widths[0] >= widths[1] - 1, `the section ${widths[0]} wide in ${widths[1]}`);
    await page.keyboard.press('Escape');
    assert.equal((await shownView(page)).focused, 'LessonView');
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

describe('the folder for a web server', () => {
  test('the lesson on the sample sheet over http', async () => {
    const site = await serveSite();
    try {
      const page = await openPage(site.url);
      const expected = nativeLesson();
      for (const [i, button] of ['Command2', 'Command3', 'Command4'].entries()) {
        await page.click(byName(button));
        assert.deepEqual(await state(page), expected[i + 1], button);
      }
      assert.deepEqual(page.errors, []);
      await page.close();
    } finally {
      site.close();
    }
  });

  test('an installable web app: its manifest, its icons, an opaque one for an iPad, nothing refused', async () => {
    const site = await serveSite();
    try {
      const page = await openPage(site.url);
      await page.evaluate(settledWorkerInPage);
      const client = await page.createCDPSession();
      assert.deepEqual((await client.send('Page.getInstallabilityErrors')).installabilityErrors, []);
      const { errors, data } = await client.send('Page.getAppManifest');
      assert.deepEqual(errors, []);
      const manifest = JSON.parse(data);
      // Named by the program's title.
      const { controls } = await page.evaluate(() => window.hakohige.layout());
      assert.equal(manifest.name, controls.find((c) => c.name === 'Label2').caption);
      assert.equal(manifest.display, 'standalone');
      assert.equal(await page.$eval('meta[name="apple-mobile-web-app-capable"]', (e) => e.content), 'yes');
      for (const icon of manifest.icons.filter((i) => i.type === 'image/png')) {
        const bytes = Buffer.from(await (await fetch(new URL(icon.src, site.url))).arrayBuffer());
        const { width, height } = pngSize(bytes);
        assert.equal(`${width}x${height}`, icon.sizes, icon.src);
      }
      const homeScreen = await page.evaluate(async () => {
        const link = document.querySelector('link[rel="apple-touch-icon"]');
        const image = await createImageBitmap(await (await fetch(link.href)).blob());
        const context = new OffscreenCanvas(image.width, image.height).getContext('2d');
        context.drawImage(image, 0, 0);
        return { size: [image.width, image.height], corner: [...context.getImageData(0, 0, 1, 1).data] };
      });
      assert.deepEqual(homeScreen, { size: [180, 180], corner: [0, 128, 0, 255] });
      assert.deepEqual(await page.evaluate(() => window.refused), []);
      assert.deepEqual(page.errors, []);
      await page.close();
    } finally {
      site.close();
    }
  });

  test('opened once, it opens and reloads with the network gone: the lesson from the kept files',
    () => reopensWithoutNetwork(openPage));
  test('a new version on the server replaces the kept one whole at the next visit',
    () => takesNewVersionWhole(openPage, 'chromium'));
  test('a page in use keeps its version: the new one waits until the page is opened again',
    () => keepsVersionInUse(openPage, 'chromium'));

  test('the one file registers nothing, opened from a disk or served', async () => {
    const fromDisk = await openPage();
    assert.equal(await fromDisk.evaluate(() => document.querySelector('link[rel="manifest"]')), null);
    await fromDisk.close();
    const site = await serveSite(dirname(pageFile));
    try {
      const page = await openPage(`${site.url}${basename(pageFile)}`);
      await new Promise((resolve) => setTimeout(resolve, 500));
      assert.deepEqual(await page.evaluate(async () => (await navigator.serviceWorker.getRegistrations()).length), 0);
      assert.deepEqual(await page.evaluate(async () => caches.keys()), []);
      await page.close();
    } finally {
      site.close();
    }
  });
});

// A browser that cannot run the module, as older ones than the README lists: without
// WebAssembly's exceptions, without WebAssembly, or failing to make the module; the one file
// and the folder. The page says which browsers it needs, in Japanese and in English, in a line
// at its top, and gets no further.
describe('a browser that cannot run the page', () => {
  const layout = JSON.parse(/<script type="application\/json" id="layout">([^<]*)<\/script>/
    .exec(readFileSync(pageFile, 'utf8'))[1]);
  const cases = [
    ['without WebAssembly exceptions', () => { WebAssembly.validate = () => false; }],
    ['without WebAssembly', () => { delete window.WebAssembly; }],
    ['failing to compile the module', () => {
      WebAssembly.compile = () => Promise.reject(new Error('refused'));
      WebAssembly.instantiateStreaming = () => Promise.reject(new Error('refused'));
      WebAssembly.instantiate = () => Promise.reject(new Error('refused'));
    }],
  ];
  for (const [where, url] of [['the one file', () => pageUrl], ['the folder', (site) => site.url]]) {
    for (const [name, unable] of cases) {
      test(`${where}, ${name}`, async () => {
        const site = await serveSite();
        const page = await browser.newPage();
        try {
          await page.setViewport({ width: 1351, height: 694, deviceScaleFactor: 1 });
          await page.evaluateOnNewDocument(unable);
          await page.goto(url(site));
          await page.waitForSelector('#notice:not([hidden])', { timeout: 15000 });
          const shown = await page.evaluate(() => ({
            lines: [...document.querySelectorAll('#notice p')].map((line) => [line.lang, line.textContent]),
            top: document.getElementById('notice').getBoundingClientRect().top,
            ready: document.documentElement.dataset.ready ?? null,
          }));
          assert.deepEqual(shown, {
            lines: [['ja', layout.texts.unsupportedBrowser], ['en', layout.texts.unsupportedBrowserEnglish]],
            top: 0, ready: null,
          });
          for (const browserName of ['Chrome 95', 'Safari 15.2', 'Firefox 100']) {
            assert.ok(shown.lines[1][1].includes(browserName), browserName);
          }
        } finally {
          await page.close();
          site.close();
        }
      });
    }
  }
});
