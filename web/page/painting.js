// Painting the kept pictures on the canvases: the painting model's marks (form/surface_marks.h),
// which say which pixels each line, box and border covers, filled as they come on whole device
// pixels, and each text from the top left of its line box, standing on the baseline of its
// face's em box (type.js), cut to its surface's inner area.
import { marksOf, state } from './bridge.js';
import { surfaces } from './controls.js';
import { surfaceBox } from './canvas_place.js';
import { emAscent, faces } from './type.js';

// Marks on a canvas of their size, on white.
export const paintMarks = (canvas, marked) => {
  if (canvas.width !== marked.width || canvas.height !== marked.height) {
    canvas.width = marked.width;
    canvas.height = marked.height;
  }
  const context = canvas.getContext('2d');
  context.setTransform(1, 0, 0, 1, 0, 0);
  context.fillStyle = '#ffffff';
  context.fillRect(0, 0, marked.width, marked.height);
  context.textBaseline = 'alphabetic';
  for (const mark of marked.marks) {
    context.fillStyle = mark.colour;
    if (mark.fill) {
      const [left, top, right, bottom] = mark.fill;
      context.fillRect(left, top, right - left, bottom - top);
      continue;
    }
    context.font = `${mark.size}px ${faces}`;
    if (mark.clip) {
      const [left, top, right, bottom] = mark.clip;
      context.save();
      context.beginPath();
      context.rect(left, top, right - left, bottom - top);
      context.clip();
    }
    context.fillText(mark.text, mark.left, mark.top + emAscent(mark.size));
    if (mark.clip) context.restore();
  }
};

// A surface's canvas holds one pixel to a device pixel where it stands: its edges on whole
// device pixels of the window, its size their distance (canvas_place.js places it), so that
// the browser copies it to the screen as it is and every line stays black and sharp.
const paint = (name) => {
  const { canvas } = surfaces.get(name);
  canvas.hidden = !state.pictures[name].shown;
  if (canvas.hidden) return;
  const box = surfaceBox(name);
  paintMarks(canvas, marksOf(name, box.zoom, box.width, box.height));
};

export const paintAll = () => {
  for (const name of surfaces.keys()) paint(name);
};
