// Painting the kept pictures on the canvases, and the window scaled to the browser's.
let scale = 1; // the designed window's scale in the browser's

const ascents = new Map();
const ascent = (context, size) => {
  if (!ascents.has(size)) {
    const metrics = context.measureText('箱');
    ascents.set(size, metrics.fontBoundingBoxAscent ?? Math.round(size * 0.88));
  }
  return ascents.get(size);
};
// The width of a text in CSS pixels in the page's font at a pixel size, as a canvas draws it:
// the C++ half fits its texts to their rooms by it (Module.measureText).
const measurer = document.createElement('canvas').getContext('2d');
const measureText = (text, pixels) => {
  measurer.font = `${pixels}px ${faces}`;
  return measurer.measureText(text).width;
};

// The device pixels of a CSS-pixel span [from, to) at a zoom: never thinner than one.
const span = (from, to, zoom) => {
  const a = Math.round(from * zoom);
  return [a, Math.max(Math.round(to * zoom) - a, 1)];
};
// The pixels an object covers, in CSS pixels, as the desktop's painter covers them: a line
// from its lower to its higher end, the higher end left out (a line of no length is one
// pixel), its pen centred on it; a box fills its width and height, its outline inside.
const objectRects = (object) => {
  const [a, b, c, d] = object.pixels;
  if (object.rectangle) {
    const [left, top, width, height] = object.pixels;
    return {
      fill: [left, top, width, height],
      outline: [[left, top, width, 1], [left, top + height - 1, width, 1],
        [left, top, 1, height], [left + width - 1, top, 1, height]],
    };
  }
  const across = (centre) => centre - Math.floor(object.pen / 2);
  if (b === d) {
    const from = Math.min(a, c);
    return { outline: [[from, across(b), Math.max(Math.abs(c - a), 1), object.pen]] };
  }
  if (a === c) {
    const from = Math.min(b, d);
    return { outline: [[across(a), from, object.pen, Math.max(Math.abs(d - b), 1)]] };
  }
  return { diagonal: [a, b, c, d] };
};

// A kept picture drawn through a painter (a canvas's below, or exports.js's SVG): its
// background, its texts, each from the top left of its line box at its own size, then its
// objects above them in stacking order, as the pixels they cover.
const drawPicture = (painter, picture, control, colours) => {
  painter.rect([0, 0, control.innerWidth, control.innerHeight], colours.background);
  for (const text of picture.texts) painter.text(text, colours.text);
  for (const object of picture.objects) {
    if (!object.visible) continue;
    const covered = objectRects(object);
    if (covered.fill) painter.rect(covered.fill, colours.fill);
    for (const part of covered.outline ?? []) painter.rect(part, colours.line);
    if (covered.diagonal) painter.line(covered.diagonal, object.pen, colours.line);
  }
};

// Painting on a canvas at a zoom (device pixels to a CSS pixel), from an origin in device
// pixels: rectangles on whole device pixels, texts and slanted lines scaled.
const canvasPainter = (context, zoom, origin = 0) => ({
  rect: ([x, y, w, h], colour) => {
    const [left, across] = span(x, x + w, zoom);
    const [top, down] = span(y, y + h, zoom);
    context.setTransform(1, 0, 0, 1, origin, origin);
    context.fillStyle = colour;
    context.fillRect(left, top, across, down);
  },
  text: (text, colour) => {
    context.setTransform(zoom, 0, 0, zoom, origin, origin);
    context.fillStyle = colour;
    context.textBaseline = 'alphabetic';
    context.font = `${text.size}px ${faces}`;
    context.fillText(text.text, text.left, text.top + ascent(context, text.size));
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

const paint = (name) => {
  const { control, canvas, colours } = surfaces.get(name);
  const picture = state.pictures[name];
  canvas.hidden = !picture.shown;
  if (!picture.shown) return;
  const zoom = scale * (window.devicePixelRatio || 1);
  const width = Math.round(control.innerWidth * zoom);
  const height = Math.round(control.innerHeight * zoom);
  if (canvas.width !== width || canvas.height !== height) {
    canvas.width = width;
    canvas.height = height;
  }
  drawPicture(canvasPainter(canvas.getContext('2d'), zoom), picture, control, colours);
};

const paintAll = () => {
  for (const name of surfaces.keys()) paint(name);
};

// The window scaled to the browser's, keeping its proportions.
const fit = () => {
  const fitted = fitTo(window.innerWidth, window.innerHeight);
  scale = fitted.factor;
  form1.style.transform = `scale(${scale})`;
  form1.style.left = `${Math.max(fitted.left, 0)}px`;
  form1.style.top = `${Math.max(fitted.top, 0)}px`;
  if (state) paintAll();
};

// A canvas holds one pixel to a device pixel. The device pixel ratio changes with the
// browser's zoom, which resizes the window too, and with no resize when the window moves to
// a screen of another density. A query that matches the present ratio alone says when it
// changes; each change paints the canvases again and arms a query for the new ratio.
const followPixelRatio = () => {
  const query = window.matchMedia?.(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
  query?.addEventListener?.('change', () => {
    followPixelRatio();
    if (state) paintAll();
  }, { once: true });
};
