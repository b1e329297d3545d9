// The window fitted to the browser's: the designed window scaled as one picture, with a
// target a finger can press around each control where the pointer is coarse; or the touch
// layout, the same controls in a band of finger-sized ones, the table and the plot below them
// at the window's width: where the pointer is coarse and the scaled window leaves some control
// smaller than a fingertip (a tablet in portrait, a narrow screen), and with any pointer where
// it would draw its captions too small to read (a small window, or the browser's zoom, which
// gives the page fewer and larger CSS pixels: 200 % on a 1366 by 768 screen). The captions in
// their rooms, and the canvases on whole device pixels, in both.
import { captionPixels, fitTo, layout, state } from './bridge.js';
import { controls, form1 } from './controls.js';
import { placeWindow } from './canvas_place.js';
import { paintAll } from './painting.js';

const coarsePointer = window.matchMedia?.('(pointer: coarse)');

// Each caption at its control's size where it fits, else at the size the drawings would draw
// such a text, measured in the font that draws it, a pixel clear of each edge, all in one call
// into the C++ half; a label's smaller one with its middle where the line's middle would be.
// Its em box stands where the designed face's does by the style sheet's strut (page.css). The
// rooms and the captions' widths at the controls' own sizes are read from one layout (in the
// touch layout a label's width follows its caption), in the window's own pixels, which its
// transform scales; only a caption too wide is measured again, at smaller sizes. The captions
// are set after.
export const fitCaptions = (elements = [...controls.values()]) => {
  // The notes are sentences in lines of their own size, which wrap.
  const fitting = elements.filter((element) => !element.classList.contains('note'))
    .map((element) => ({ element, caption: element.querySelector(':scope > .caption') }))
    .filter(({ caption }) => caption);
  for (const { caption } of fitting) caption.style.fontSize = '';
  const scale = form1.getBoundingClientRect().width / form1.offsetWidth || 1;
  const text = document.createRange();
  for (const fitted of fitting) {
    fitted.size = parseFloat(getComputedStyle(fitted.element).fontSize);
    fitted.room = fitted.caption.clientWidth - 2;
    fitted.pixels = fitted.size;
    text.selectNodeContents(fitted.caption);
    fitted.width = text.getBoundingClientRect().width / scale;
  }
  const worded = fitting.filter(({ caption }) => caption.textContent !== '');
  const pixels = captionPixels(worded.map(({ caption, size, room, width }) =>
    ({ text: caption.textContent, pixels: size, room, width })));
  worded.forEach((fitted, i) => { fitted.pixels = pixels[i]; });
  for (const { element, caption, size, pixels: fittedPixels } of fitting) {
    const smaller = fittedPixels < size;
    caption.style.fontSize = smaller ? `${fittedPixels}px` : '';
    caption.style.top = smaller && element.classList.contains('label') ? `${(size - fittedPixels) / 2}px` : '';
  }
};

// The controls' first layout in the page's fonts, which needs no module: the page does it
// while its module compiles, and the captions' fit later finds it done.
export const layOutInFonts = () => {
  void form1.offsetWidth;
};

// Each control's target as the fit gives it, as far as it reaches beyond the control: the
// style sheet gives a control that much more to press where the pointer is coarse.
const placeTargets = (fitted) => {
  for (const target of fitted.touchTargets) {
    const element = controls.get(target.name);
    const control = [...layout.controls, ...layout.pageControls].find((c) => c.name === target.name);
    const reach = {
      '--reach-left': control.left - target.left,
      '--reach-top': control.top - target.top,
      '--reach-right': target.left + target.width - control.left - control.width,
      '--reach-bottom': target.top + target.height - control.top - control.height,
    };
    for (const [property, pixels] of Object.entries(reach)) element.style.setProperty(property, `${pixels}px`);
  }
};

// The page's notice (shell.html), where it says one, stands above the designed window, which
// is fitted to the room below it; in the touch layout it is the first line of the page.
const notice = document.getElementById('notice');

export const fit = () => {
  const above = notice.hidden ? 0 : notice.getBoundingClientRect().height;
  const fitted = fitTo(window.innerWidth, window.innerHeight - above);
  const touch = !fitted.captionsReadable || (Boolean(coarsePointer?.matches) && !fitted.touchTargetsFit);
  document.documentElement.classList.toggle('touch', touch);
  if (touch) {
    placeWindow({ scale: 1, left: 0, top: 0, touch });
    Object.assign(form1.style, { transform: '', left: '', top: '', width: '', height: '' });
  } else {
    const place = {
      scale: fitted.factor, left: Math.max(fitted.left, 0), top: Math.max(fitted.top, 0) + above, touch,
    };
    placeWindow(place);
    Object.assign(form1.style, {
      transform: `scale(${place.scale})`, left: `${place.left}px`, top: `${place.top}px`,
      width: `${layout.width}px`, height: `${layout.height}px`,
    });
    placeTargets(fitted);
  }
  fitCaptions();
  if (state) paintAll();
};

// A canvas holds one pixel to a device pixel. The device pixel ratio changes with the
// browser's zoom, which resizes the window too, and with no resize when the window moves to
// a screen of another density. A query that matches the present ratio alone says when it
// changes; each change places and paints the canvases again and arms a query for the new ratio.
const followPixelRatio = () => {
  const query = window.matchMedia?.(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
  query?.addEventListener?.('change', () => {
    followPixelRatio();
    fit();
  }, { once: true });
};
// The fit again at every change of the browser window's size, of its pointer (a keyboard
// attached to a tablet) and of its pixel ratio.
export const followWindow = () => {
  window.addEventListener('resize', fit);
  coarsePointer?.addEventListener?.('change', fit);
  followPixelRatio();
};
