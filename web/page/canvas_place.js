// Where the designed window stands in the browser's (fit.js places it) and where each
// surface's canvas stands in it, which the painting paints at.
import { form1, surfaces } from './controls.js';

// The designed window's scale in the browser's, its top left there in CSS pixels, and
// whether the controls are in the layout for touch instead.
let windowPlace = { scale: 1, left: 0, top: 0, touch: false };
export const placeWindow = (place) => {
  windowPlace = place;
};
export const inTouchLayout = () => windowPlace.touch;

// Where a surface's canvas stands and what it holds, in device pixels: its edges on whole
// device pixels of the browser's window, its size their distance, the picture's zoom. The
// canvas is laid out at the surface's place (the designed one, scaled with the window, or its
// line of the touch layout at the window's width); its own transform then moves and scales it
// by the fraction of a device pixel it stands off, so that the browser copies it to the screen
// one pixel to a device pixel and every line stays black and sharp.
export const surfaceBox = (name) => {
  const { control, canvas } = surfaces.get(name);
  const { scale, touch } = windowPlace;
  const ratio = window.devicePixelRatio || 1;
  let laid;
  if (touch) {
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
    const left = windowPlace.left + control.left * scale;
    const top = windowPlace.top + control.top * scale;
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
