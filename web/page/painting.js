// Painting the kept pictures on the canvases: texts placed by their font's em box, lines and
// boxes on whole device pixels.

// The width of a text in CSS pixels in the page's font at a pixel size, as a canvas draws it:
// the C++ half fits its texts to their rooms by it (Module.measureText), and the page its
// captions.
const measurer = document.createElement('canvas').getContext('2d');
const measureText = (text, pixels) => {
  measurer.font = `${pixels}px ${faces}`;
  return measurer.measureText(text).width;
};

// How a face stands on its line: from the top of the line box to the baseline as the designed
// face stands, its em box the line box (emAscent, at a pixel size), and where the browser
// itself puts the baseline in a line of one em (cssBaselines). The designed face is 0.88 em
// above the baseline and 0.12 below, one em in all; a taller face (Noto Sans CJK, 1.16 and
// 0.29) set by its own ascent would stand lower and be cut by its room. Its em box comes from
// the engine where it gives one (Firefox), else from the ideographs' ink, which a Japanese face
// centres in its em box (Chromium gives no em box; WebKit gives the font's ascent and descent
// under that name), else from the font's ascent and descent scaled to one em, measured at a
// large size, since WebKit gives its metrics in whole pixels: in ems above the baseline.
let emAbove = null;
const emBoxAscent = () => {
  if (emAbove === null) {
    const size = 1000;
    measurer.font = `${size}px ${faces}`;
    const m = measurer.measureText('国');
    const fontAscent = m.fontBoundingBoxAscent;
    const fontDescent = m.fontBoundingBoxDescent;
    // The ink of a few ideographs together, the tallest reaching to the top of the face's
    // ideographs and the deepest to their foot.
    const ink = ['国', '箱', '関'].map((glyph) => measurer.measureText(glyph));
    const inkAbove = Math.max(...ink.map((glyph) => glyph.actualBoundingBoxAscent));
    const inkBelow = Math.max(...ink.map((glyph) => glyph.actualBoundingBoxDescent));
    emAbove = 0.88;
    if (m.emHeightAscent !== undefined && Math.abs(m.emHeightAscent + m.emHeightDescent - size) < size * 0.02) {
      emAbove = m.emHeightAscent / size;
    } else if (inkAbove > 0) {
      emAbove = 0.5 + (inkAbove - inkBelow) / 2 / size;
    } else if (fontAscent > 0) {
      emAbove = fontAscent / (fontAscent + fontDescent);
    }
  }
  return emAbove;
};
const emAscent = (size) => size * emBoxAscent();
// Where the browser puts the baseline in a line of one em at each pixel size: the font's
// ascent and descent, by which it lays a line out (rounded as it rounds them at that size),
// centred on the line's middle.
const cssBaselines = new Map();
const measureBaselines = (sizes) => {
  for (const size of sizes) {
    if (cssBaselines.has(size)) continue;
    measurer.font = `${size}px ${faces}`;
    const m = measurer.measureText('国');
    cssBaselines.set(size, size / 2 + (m.fontBoundingBoxAscent - m.fontBoundingBoxDescent) / 2);
  }
};

// Device pixels at a zoom (device pixels to a designed pixel), as the desktop scales them: a
// coordinate rounded, a line's width rounded but never below one.
const scaledCoordinate = (pixels, zoom) => Math.round(pixels * zoom);
const scaledWidth = (pixels, zoom) => Math.max(1, Math.round(pixels * zoom));

// The pixels an object covers at a zoom, as the desktop's painter covers them: a line from
// its lower to its higher end, the higher end left out (a line of no length is one pixel),
// its pen centred on it; a box fills its width and height, its outline inside. Every edge is
// on a whole pixel and every line as wide as its pen at the zoom, so that each tick has the
// same width and a box's four edges are alike. At zoom 1, the designed pixels (SVG).
const objectRects = (object, zoom) => {
  const [a, b, c, d] = object.pixels;
  const extent = (from, to) => {
    const low = scaledCoordinate(Math.min(from, to), zoom);
    return [low, Math.max(scaledCoordinate(Math.min(from, to) + Math.max(Math.abs(to - from), 1), zoom) - low, 1)];
  };
  if (object.rectangle) {
    const [left, across] = extent(a, a + c);
    const [top, down] = extent(b, b + d);
    const edge = scaledWidth(1, zoom);
    return {
      fill: [left, top, across, down],
      outline: [[left, top, across, edge], [left, top + down - edge, across, edge],
        [left, top, edge, down], [left + across - edge, top, edge, down]],
    };
  }
  const pen = scaledWidth(object.pen, zoom);
  const centred = (at) => scaledCoordinate(at, zoom) - Math.floor(pen / 2);
  if (b === d) {
    const [from, length] = extent(a, c);
    return { outline: [[from, centred(b), length, pen]] };
  }
  if (a === c) {
    const [from, length] = extent(b, d);
    return { outline: [[centred(a), from, pen, length]] };
  }
  return { diagonal: [a, b, c, d] };
};

// A kept picture drawn through a painter at a zoom (a canvas's below, or exports.js's SVG at
// zoom 1): its background, its texts, each from the top left of its line box at its own
// size, then its objects above them in stacking order, as the pixels they cover.
const drawPicture = (painter, picture, control, colours, zoom) => {
  painter.rect([0, 0, scaledCoordinate(control.innerWidth, zoom), scaledCoordinate(control.innerHeight, zoom)],
    colours.background);
  for (const text of picture.texts) painter.text(text, colours.text);
  for (const object of picture.objects) {
    if (!object.visible) continue;
    const covered = objectRects(object, zoom);
    if (covered.fill) painter.rect(covered.fill, colours.fill);
    for (const part of covered.outline ?? []) painter.rect(part, colours.line);
    if (covered.diagonal) painter.line(covered.diagonal, object.pen, colours.line);
  }
};

// A surface's border through a painter, in its pixels: a flat line, or a sunken frame of two
// shades each side, each shade a designed pixel at the zoom. Gives the border's width.
const borderShades = (control) =>
  control.border === 'Flat' ? [['#000', '#000']] : [['#a0a0a0', '#ffffff'], ['#696969', '#e3e3e3']];
const drawBorder = (painter, control, zoom, width, height) => {
  const line = scaledWidth(1, zoom);
  const shades = control.border === 'None' ? [] : borderShades(control);
  shades.forEach(([topLeft, bottomRight], i) => {
    const at = i * line;
    painter.rect([at, at, width - 2 * at, line], topLeft);
    painter.rect([at, at, line, height - 2 * at], topLeft);
    painter.rect([at, height - line - at, width - 2 * at, line], bottomRight);
    painter.rect([width - line - at, at, line, height - 2 * at], bottomRight);
  });
  return shades.length * line;
};

// Painting on a canvas in its pixels, the picture's at a zoom from an origin: rectangles as
// they come, on whole pixels; texts and slanted lines scaled.
const canvasPainter = (context, zoom, origin = 0) => ({
  rect: ([x, y, w, h], colour) => {
    context.setTransform(1, 0, 0, 1, origin, origin);
    context.fillStyle = colour;
    context.fillRect(x, y, w, h);
  },
  text: (text, colour) => {
    context.setTransform(zoom, 0, 0, zoom, origin, origin);
    context.fillStyle = colour;
    context.textBaseline = 'alphabetic';
    context.font = `${text.size}px ${faces}`;
    context.fillText(text.text, text.left, text.top + emAscent(text.size));
  },
  line: ([x1, y1, x2, y2], pen, colour) => {
    context.setTransform(1, 0, 0, 1, origin, origin);
    context.strokeStyle = colour;
    context.lineWidth = pen * zoom;
    context.beginPath();
    context.moveTo(x1 * zoom, y1 * zoom);
    context.lineTo(x2 * zoom, y2 * zoom);
    context.stroke();
  },
});

// A whole surface, its border and its picture (the state's, or another), on a canvas of width
// by height pixels at a zoom: the page's canvases, and the pictures taken out.
const drawSurface = (canvas, name, zoom, width, height, picture = state.pictures[name]) => {
  const { control, colours } = surfaces.get(name);
  if (canvas.width !== width || canvas.height !== height) {
    canvas.width = width;
    canvas.height = height;
  }
  const context = canvas.getContext('2d');
  context.setTransform(1, 0, 0, 1, 0, 0);
  context.clearRect(0, 0, width, height);
  const inset = drawBorder(canvasPainter(context, zoom), control, zoom, width, height);
  drawPicture(canvasPainter(context, zoom, inset), picture, control, colours, zoom);
};

// A surface's canvas holds one pixel to a device pixel where it stands: its edges on whole
// device pixels of the window, its size their distance (fit.js places it), so that the
// browser copies it to the screen as it is and every line stays black and sharp.
const paint = (name) => {
  const { canvas } = surfaces.get(name);
  const picture = state.pictures[name];
  canvas.hidden = !picture.shown;
  if (!picture.shown) return;
  const box = surfaceBox(name);
  drawSurface(canvas, name, box.zoom, box.width, box.height);
};

const paintAll = () => {
  for (const name of surfaces.keys()) paint(name);
};

// Another state's pictures painted as the canvases would show them, on a canvas that is never
// shown: the first painting of each text at each size, which the browser is slow at, is then
// behind the pupil's first clicks.
const asideCanvas = document.createElement('canvas');
const paintAside = (other) => {
  for (const name of surfaces.keys()) {
    if (!other.pictures[name].shown) continue;
    // Where a hidden canvas has no place (the touch layout), there is no size to paint at.
    const box = surfaceBox(name);
    if (box.width > 0) drawSurface(asideCanvas, name, box.zoom, box.width, box.height, other.pictures[name]);
  }
};
// Its pixels given back once the lesson aside has run.
const clearAside = () => {
  asideCanvas.width = 0;
  asideCanvas.height = 0;
};
