// The window fitted to the browser's: the designed window scaled as one picture, with a
// target a finger can press around each control where the pointer is coarse; or, where the
// scaled window leaves some control smaller than a fingertip (a tablet in portrait, a narrow
// screen), the touch layout: the same controls in a band of finger-sized ones, the table and
// the plot below them at the window's width. The captions in their rooms, and the canvases on
// whole device pixels, in both.
let scale = 1; // the designed window's scale in the browser's
let formLeft = 0; // the scaled window's top left in the browser's, in CSS pixels
let formTop = 0;
let touchLayout = false;
const coarsePointer = window.matchMedia?.('(pointer: coarse)');

const captionPixels = (text, pixels, room) =>
  withText(text, (pointer) => module._hakohige_caption_pixels(pointer, pixels, room));

// Each caption at its control's size where it fits, else at the size the drawings would draw
// such a text, measured in the font that draws it, a pixel clear of each edge; its em box
// where the designed face's stands, a smaller one with its middle where the line's middle
// would be. The rooms are read at the controls' own sizes (in the touch layout a label's width
// follows its caption), all in one layout, and the captions set after.
const fitCaptions = (elements = [...controls.values()]) => {
  // The notes are sentences in lines of their own size, which wrap.
  const fitting = elements.filter((element) => !element.classList.contains('note'))
    .map((element) => ({ element, caption: element.querySelector(':scope > .caption') }))
    .filter(({ caption }) => caption);
  for (const { caption } of fitting) caption.style.fontSize = '';
  for (const fitted of fitting) {
    fitted.size = parseFloat(getComputedStyle(fitted.element).fontSize);
    fitted.room = fitted.caption.clientWidth - 2;
  }
  for (const fitted of fitting) {
    const text = fitted.caption.textContent;
    fitted.pixels = text === '' ? fitted.size : captionPixels(text, fitted.size, fitted.room);
  }
  measureBaselines(fitting.map(({ pixels }) => pixels));
  for (const { element, caption, size, pixels } of fitting) {
    caption.style.fontSize = pixels < size ? `${pixels}px` : '';
    const lower = element.classList.contains('label') ? (size - pixels) / 2 : 0;
    caption.style.top = `${emAscent(pixels) - cssBaselines.get(pixels) + lower}px`;
  }
};

// The controls' first layout in the page's fonts and the fonts' metrics at the controls'
// sizes, which need no module: the page does them while its module compiles, and the captions'
// fit later finds them done.
const layOutInFonts = () => {
  void form1.offsetWidth;
  measureBaselines([...new Set(layout.controls.map((control) => control.fontPixels))]);
  emBoxAscent();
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

// Where a surface's canvas stands and what it holds, in device pixels: its edges on whole
// device pixels of the browser's window, its size their distance, the picture's zoom. The
// canvas is laid out at the surface's place (the designed one, scaled with the window, or its
// line of the touch layout at the window's width); its own transform then moves and scales it
// by the fraction of a device pixel it stands off, so that the browser copies it to the screen
// one pixel to a device pixel and every line stays black and sharp.
const surfaceBox = (name) => {
  const { control, canvas } = surfaces.get(name);
  const ratio = window.devicePixelRatio || 1;
  let laid;
  if (touchLayout) {
    const band = getComputedStyle(form1);
    const room = form1.clientWidth - parseFloat(band.paddingLeft) - parseFloat(band.paddingRight);
    const width = Math.floor(room * ratio);
    Object.assign(canvas.style, {
      width: `${width / ratio}px`, height: `${Math.round((control.height * width) / control.width) / ratio}px`,
      transform: 'none',
    });
    laid = canvas.getBoundingClientRect();
  } else {
    // At its designed place in the window, which the window's transform scales: no layout to read.
    Object.assign(canvas.style, { width: '', height: '' });
    const left = formLeft + control.left * scale;
    const top = formTop + control.top * scale;
    laid = {
      left, top, right: left + control.width * scale, bottom: top + control.height * scale,
      width: control.width * scale, height: control.height * scale,
    };
  }
  const across = window.scrollX * ratio;
  const down = window.scrollY * ratio;
  const left = Math.round(laid.left * ratio + across);
  const top = Math.round(laid.top * ratio + down);
  const width = Math.round(laid.right * ratio + across) - left;
  const height = Math.round(laid.bottom * ratio + down) - top;
  // In the canvas's own units, which its ancestors scale by scale (the designed window's).
  const move = (to, from) => (to / ratio - from) / scale;
  const stretchX = width / ratio / laid.width;
  const stretchY = height / ratio / laid.height;
  canvas.style.transform = `translate(${move(left - across, laid.left)}px, ${move(top - down, laid.top)}px) ` +
    `scale(${stretchX}, ${stretchY})`;
  canvas.style.setProperty('--ring-scale', String(1 / stretchX));
  return { width, height, zoom: width / control.width };
};

const fit = () => {
  const fitted = fitTo(window.innerWidth, window.innerHeight);
  touchLayout = Boolean(coarsePointer?.matches) && !fitted.touchTargetsFit;
  document.documentElement.classList.toggle('touch', touchLayout);
  if (touchLayout) {
    scale = 1;
    formLeft = formTop = 0;
    Object.assign(form1.style, { transform: '', left: '', top: '', width: '', height: '' });
  } else {
    scale = fitted.factor;
    formLeft = Math.max(fitted.left, 0);
    formTop = Math.max(fitted.top, 0);
    Object.assign(form1.style, {
      transform: `scale(${scale})`, left: `${formLeft}px`, top: `${formTop}px`,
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
