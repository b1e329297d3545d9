// Taking a picture out: as a canvas, PNG and SVG, to the clipboard, to a file, to the printer.
const printSheet = document.getElementById('print-sheet');

// A surface on a canvas of its own at a zoom: its border, and its picture inside it.
const pictureCanvas = (name, zoom) => {
  const { control, colours } = surfaces.get(name);
  const canvas = document.createElement('canvas');
  canvas.width = Math.round(control.width * zoom);
  canvas.height = Math.round(control.height * zoom);
  const context = canvas.getContext('2d');
  drawBorder(canvasPainter(context, zoom), control);
  drawPicture(canvasPainter(context, zoom, Math.round(control.borderPixels * zoom)),
    state.pictures[name], control, colours);
  return canvas;
};
// The border as the page shows it, through a painter as pixel rectangles: a flat line, or a
// sunken frame of two shades each side.
const borderShades = (control) =>
  control.border === 'Flat' ? [['#000', '#000']] : [['#a0a0a0', '#ffffff'], ['#696969', '#e3e3e3']];
const drawBorder = (painter, control) => {
  const w = control.width;
  const h = control.height;
  borderShades(control).forEach(([topLeft, bottomRight], i) => {
    painter.rect([i, i, w - 2 * i, 1], topLeft);
    painter.rect([i, i, 1, h - 2 * i], topLeft);
    painter.rect([i, h - 1 - i, w - 2 * i, 1], bottomRight);
    painter.rect([w - 1 - i, i, 1, h - 2 * i], bottomRight);
  });
};

const pngOf = (name, zoom) =>
  new Promise((resolve, reject) =>
    pictureCanvas(name, zoom).toBlob((blob) => (blob ? resolve(blob) : reject(new Error('png'))), 'image/png'));

const escapeXml = (text) =>
  text.replace(/[&<>"]/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' })[c]);

// Painting as SVG elements into parts, in CSS pixels: the same rectangles the canvas fills.
const svgPainter = (parts) => {
  const measure = document.createElement('canvas').getContext('2d');
  return {
    rect: ([x, y, w, h], colour) =>
      parts.push(`<rect x="${x}" y="${y}" width="${w}" height="${h}" fill="${colour}"/>`),
    text: (text, colour) => {
      measure.font = `${text.size}px ${faces}`;
      parts.push(`<text x="${text.left}" y="${text.top + ascent(measure, text.size)}" font-size="${text.size}" ` +
        `fill="${colour}" xml:space="preserve">${escapeXml(text.text)}</text>`);
    },
    line: ([x1, y1, x2, y2], pen, colour) =>
      parts.push(`<line x1="${x1}" y1="${y1}" x2="${x2}" y2="${y2}" stroke="${colour}" stroke-width="${pen}"/>`),
  };
};

// The picture as vectors, from the kept picture: the texts as text, the border and the
// objects as the pixel rectangles the canvas fills.
const svgOf = (name) => {
  const { control, colours } = surfaces.get(name);
  const inset = control.borderPixels;
  const parts = [];
  const painter = svgPainter(parts);
  drawBorder(painter, control);
  parts.push(`<g transform="translate(${inset} ${inset})">`);
  drawPicture(painter, state.pictures[name], control, colours);
  parts.push('</g>');
  return `<svg xmlns="http://www.w3.org/2000/svg" width="${control.width}" height="${control.height}" ` +
    `viewBox="0 0 ${control.width} ${control.height}" shape-rendering="crispEdges" ` +
    `font-family="${escapeXml(faces)}" role="img" aria-label="${escapeXml(control.accessibleName)}">` +
    `<title>${escapeXml(control.accessibleName)}</title>${parts.join('')}</svg>`;
};

// The table goes as its text and an HTML table alone, so that it pastes as cells: a
// spreadsheet takes a picture beside them in their place. The picture has an item of its own.
const copy = async (name, asPicture = false) => {
  const table = showsTable(name) && state.tableText !== '' && !asPicture;
  const items = {};
  if (table) {
    items['text/plain'] = new Blob([state.tableText], { type: 'text/plain' });
    items['text/html'] = new Blob([state.tableHtml], { type: 'text/html' });
  } else {
    // The image as a promise, so that the write starts while the click is going on (WebKit).
    items['image/png'] = pngOf(name, window.devicePixelRatio || 1);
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

const saveName = (name, ending) => `${surfaces.get(name).control.accessibleName}.${ending}`;
const savePng = async (name) => download(saveName(name, 'png'), await pngOf(name, 2));
const saveSvg = (name) =>
  download(saveName(name, 'svg'), new Blob([svgOf(name)], { type: 'image/svg+xml' }));

// Fills the print sheet: one surface, or the title, the table and the plot together.
const preparePrint = (names) => {
  printSheet.replaceChildren();
  printSheet.className = names.length > 1 ? 'both' : '';
  if (names.length > 1) {
    const heading = document.createElement('h1');
    heading.textContent = state.handoutTitle;
    printSheet.append(heading);
  }
  for (const name of names) {
    if (state.pictures[name].shown) printSheet.insertAdjacentHTML('beforeend', svgOf(name));
  }
};
const print = (names) => {
  preparePrint(names);
  window.print();
};
const shownSurfaces = () => [...surfaces.keys()].filter((name) => state.pictures[name].shown);
