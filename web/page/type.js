// The page's type: the face of the layout's list that the device has, put first for every text,
// the width of a text in it, and where its em box stands on the baseline, which the painting
// and the captions place texts by. The face is found and its metrics measured once, at one
// size, when the page starts: a browser looks each family of a list up at every size it draws
// until it finds one the device has, and six of ten are missing on any device.
import { layout } from './bridge.js';

const quoted = (face) => (face === 'sans-serif' ? face : `"${face}"`);
const inOrder = (list) => list.map(quoted).join(', ');
const measurer = document.createElement('canvas').getContext('2d');
// Large, since WebKit gives its metrics in whole pixels.
const measuredSize = 1000;
const measuredIn = (family, text) => {
  measurer.font = `${measuredSize}px ${family}`;
  return measurer.measureText(text);
};

// The face the device draws the layout's list in: sans-serif, which ends the list, where it
// draws as the whole list does (the device has none of the named faces, or its sans-serif is
// the one it has); else the first named face that, before sans-serif, draws as the whole list
// does. None where neither holds: the list stays as it is. A sample of letters and digits, which
// every face of the list has, tells faces apart by its width; kana or ideographs measured in
// the device's sans-serif would have the browser look for them in every face it has.
const sample = 'Hakohige 0123456789 AaBbGgJjMmQqWwYy.,:%';
const widthIn = (family) => measuredIn(family, sample).width;
const found = (() => {
  const whole = widthIn(inOrder(layout.fontFaces));
  if (widthIn('sans-serif') === whole) return 'sans-serif';
  return layout.fontFaces.find((face) => face !== 'sans-serif' && widthIn(`${quoted(face)}, sans-serif`) === whole) ?? null;
})();
const firstFound = (list) => (found ? [found, ...list.filter((face) => face !== found)] : list);

// The faces as CSS names them, the one found first. What the page draws itself names the
// device's own generic face first where that is the one it has; an SVG, opened on other
// devices, names the designed face and those that stand in for it first, the one found
// before them.
export const faces = inOrder(firstFound(layout.fontFaces));
export const namedFaces = inOrder(found === 'sans-serif' ? layout.fontFaces : firstFound(layout.fontFaces));

// Where the texts would be drawn as empty boxes: the device has no face that writes Japanese
// (none of the named faces, all of which do, was found), and a few of the captions' kana and
// ideographs each measure, ink and advance, as a code point that no face has (the box a face
// draws for a glyph it lacks, or Firefox's box of hex digits, the same for each). Such a code
// point is looked for in every face of the device, so it is measured last.
const box = (text) => {
  const m = measuredIn(faces, text);
  return [m.width, m.actualBoundingBoxLeft, m.actualBoundingBoxRight, m.actualBoundingBoxAscent,
    m.actualBoundingBoxDescent].join(' ');
};
export const drawsJapaneseAsBoxes = (() => {
  if (found && found !== 'sans-serif') return false;
  const glyphs = ['箱', 'ひ', 'げ', 'デ', '読'].map(box);
  return glyphs.every((glyph) => glyph === glyphs[0]) && glyphs[0] === box('\u0378');
})();

// The width of a text in CSS pixels in the page's font at a pixel size, as a canvas draws it:
// the C++ half fits its texts to their rooms by it (Module.measureText), and the page its
// captions.
export const measureText = (text, pixels) => {
  measurer.font = `${pixels}px ${faces}`;
  return measurer.measureText(text).width;
};

// How the face stands on its line: from the top of its em box to the baseline, as a share of
// the em, which the page puts where the designed face's stands (0.88 em above the baseline and
// 0.12 below, one em in all; a taller face, Noto Sans CJK at 1.16 and 0.29, set by its own
// ascent would stand lower and be cut by its room). From the engine where it gives an em box
// (Firefox), else from the ideographs' ink, which a Japanese face centres in its em box
// (Chromium gives no em box; WebKit gives the font's ascent and descent under that name),
// else from the font's ascent and descent scaled to one em.
export const emBoxAscent = (() => {
  const m = measuredIn(faces, '国');
  // The ink of a few ideographs together, the tallest reaching to the top of the face's
  // ideographs and the deepest to their foot.
  const ink = ['国', '箱', '関'].map((glyph) => measuredIn(faces, glyph));
  const inkAbove = Math.max(...ink.map((glyph) => glyph.actualBoundingBoxAscent));
  const inkBelow = Math.max(...ink.map((glyph) => glyph.actualBoundingBoxDescent));
  if (m.emHeightAscent !== undefined &&
      Math.abs(m.emHeightAscent + m.emHeightDescent - measuredSize) < measuredSize * 0.02) {
    return m.emHeightAscent / measuredSize;
  }
  if (inkAbove > 0 && !drawsJapaneseAsBoxes) return 0.5 + (inkAbove - inkBelow) / 2 / measuredSize;
  const { fontBoundingBoxAscent: ascent, fontBoundingBoxDescent: descent } = m;
  return ascent > 0 ? ascent / (ascent + descent) : 0.88;
})();
export const emAscent = (size) => size * emBoxAscent;
