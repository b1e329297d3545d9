// The page's type: its faces, the width of a text in them, and where a text of a pixel size
// stands in its line box, which the painting and the captions' fit both place texts by.
import { layout } from './bridge.js';

// The designed face, then those that stand in for it, as CSS names them.
export const faces = layout.fontFaces.map((face) => (face === 'sans-serif' ? face : `"${face}"`)).join(', ');

// The width of a text in CSS pixels in the page's font at a pixel size, as a canvas draws it:
// the C++ half fits its texts to their rooms by it (Module.measureText), and the page its
// captions.
const measurer = document.createElement('canvas').getContext('2d');
export const measureText = (text, pixels) => {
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
export const emBoxAscent = () => {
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
export const emAscent = (size) => size * emBoxAscent();
// Where the browser puts the baseline in a line of one em at each pixel size: the font's
// ascent and descent, by which it lays a line out (rounded as it rounds them at that size),
// centred on the line's middle.
export const cssBaselines = new Map();
export const measureBaselines = (sizes) => {
  for (const size of sizes) {
    if (cssBaselines.has(size)) continue;
    measurer.font = `${size}px ${faces}`;
    const m = measurer.measureText('国');
    cssBaselines.set(size, size / 2 + (m.fontBoundingBoxAscent - m.fontBoundingBoxDescent) / 2);
  }
};
