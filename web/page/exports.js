// Taking a picture out, a surface or the handout (the title, the table and the plot
// together): as a canvas, PNG and SVG, all from the painting model's marks; to the clipboard,
// to a file of the format the pupil chooses, to the printer.
import { layout, marksOf, state, svgDocument } from './bridge.js';
import { fail, showsTable, surfaces } from './controls.js';
import { emBoxAscent, namedFaces } from './type.js';
import { paintMarks } from './painting.js';
import { download } from './files.js';

// The handout's name beside the surfaces' (Form1Page's kHandoutMarks).
export const handout = 'Handout';

// A surface or the handout on a canvas of its own at a zoom of its designed size.
export const pictureCanvas = (name, zoom) => {
  const canvas = document.createElement('canvas');
  paintMarks(canvas, marksOf(name, zoom));
  return canvas;
};

export const pngOf = (name, zoom) =>
  new Promise((resolve, reject) =>
    pictureCanvas(name, zoom).toBlob((blob) => (blob ? resolve(blob) : reject(new Error('png'))), 'image/png'));

// As vectors at the designed size, the texts in the page's faces standing as the canvas
// stands them.
export const svgOf = (name) => svgDocument(name, namedFaces, emBoxAscent);

// The table goes as its text and an HTML table alone, so that it pastes as cells: a
// spreadsheet takes a picture beside them in their place. The picture has an item of its own.
export const copy = async (name, asPicture = false) => {
  const table = !asPicture && showsTable(name) && state.tableText !== '';
  const items = {};
  if (table) {
    items['text/plain'] = new Blob([state.tableText], { type: 'text/plain' });
    items['text/html'] = new Blob([state.tableHtml], { type: 'text/html' });
  } else {
    // The image as a promise, so that the write starts while the click is going on (WebKit);
    // at the saved PNG's scale, whatever the screen's, so that it prints as sharp as a saved one.
    items['image/png'] = pngOf(name, layout.pngScale);
  }
  try {
    await navigator.clipboard.write([new ClipboardItem(items)]);
    return;
  } catch {
    // Where a browser takes no image, the table still goes as text.
  }
  try {
    if (!table) throw new Error('no text');
    await navigator.clipboard.writeText(state.tableText);
  } catch {
    fail(layout.texts.copyFailed);
  }
};

// A picture saved as a download, in a format the page writes: a PNG at the outputs' scale, so
// that it stays sharp in a printed document, an SVG at the designed size.
// A figure of the view 「くわしく見る」 by its place: "Figure(2)".
const figurePlace = /^Figure\((\d+)\)$/;
const pictureName = (name) => {
  if (name === handout) return layout.handoutName;
  const figure = figurePlace.exec(name);
  return figure ? state.lessonView.figures[Number(figure[1])].name : surfaces.get(name).control.accessibleName;
};
const save = async (name, format) => {
  const fileName = `${pictureName(name)}${format.ending}`;
  if (format.ending === '.png') {
    download(fileName, await pngOf(name, layout.pngScale));
  } else {
    download(fileName, new Blob([svgOf(name)], { type: 'image/svg+xml' }));
  }
};

// The page's save dialog, in place of a file dialog it cannot open: the picture's name and a
// button for each format it writes.
const formats = document.getElementById('formats');
let saving = null; // the picture the dialog saves
formats.querySelector('#formats-cancel').textContent = layout.texts.cancel;
formats.querySelector('#formats-choices').replaceChildren(...layout.pictureFormats.map((format) => {
  const choice = document.createElement('button');
  choice.type = 'button';
  choice.value = format.ending;
  choice.textContent = format.kind;
  choice.addEventListener('click', () => {
    const name = saving;
    formats.close();
    save(name, format);
  });
  return choice;
}));
let formatsReturn = null;
formats.addEventListener('close', () => {
  saving = null;
  if (formatsReturn && document.contains(formatsReturn)) formatsReturn.focus();
  formatsReturn = null;
});
export const askToSave = (name, title) => {
  formatsReturn = document.activeElement;
  saving = name;
  formats.querySelector('#formats-title').textContent = title;
  formats.querySelector('#formats-name').textContent = pictureName(name);
  if (formats.open) formats.close();
  formats.showModal();
  formats.querySelector('#formats-choices button').focus();
};
export const closeSaving = () => {
  if (formats.open) formats.close();
};

// The printed page is the handout's (form/surface_outputs.h): its size and margins, and a
// picture no taller than the room they leave.
const printSheet = document.getElementById('print-sheet');
const sheet = layout.handoutPage;
const pageStyle = document.createElement('style');
pageStyle.textContent = `@page { size: ${sheet.width}mm ${sheet.height}mm; margin: ${sheet.margin}mm; }\n` +
  `@media print { #print-sheet svg { max-height: calc(${sheet.height - 2 * sheet.margin}mm - 1px); } }\n`;
document.head.append(pageStyle);

// Fills the print sheet with one picture as vectors: a surface as large as the page allows,
// the handout at its designed size, which fills a landscape page's width (page.css).
// The view's worksheet goes as its pages, one to a sheet ("Worksheet(0)", "Worksheet(1)").
export const preparePrint = (name, ...pages) => {
  printSheet.replaceChildren(...[name, ...pages].map((each) => {
    const svg = new DOMParser().parseFromString(svgOf(each), 'image/svg+xml').documentElement;
    svg.classList.add(each === handout ? 'handout' : pages.length > 0 ? 'page' : 'surface');
    return document.importNode(svg, true);
  }));
};
export const print = (name, ...pages) => {
  preparePrint(name, ...pages);
  window.print();
};
// The browser's own print, from its menu: the handout. The sheet is emptied after any print.
export const printFromBrowser = () => {
  if (printSheet.childElementCount === 0) preparePrint(handout);
};
export const printed = () => printSheet.replaceChildren();
