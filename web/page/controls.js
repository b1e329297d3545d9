// The window's controls, built from the layout, its message box and the focus among them.
import { layout, state } from './bridge.js';
import { emBoxAscent, faces } from './type.js';

export const form1 = document.getElementById('form1');
const dialog = document.getElementById('message');
export const controls = new Map(); // layout name -> element
export const surfaces = new Map(); // Picture2, Picture3 -> { control, canvas }
// Whether a surface shows the table (its copy is cells) or the plot (its copy is a picture).
export const showsTable = (name) => surfaces.get(name).control.content === 'table';

// A layout colour as CSS: every colour as the designed window shows it, the system colours
// too, so that no browser draws the controls in its own (WebKit's grey button text reads as
// disabled, iPadOS's blue as a link).
export const css = (colour) => colour.rgb;

// The designed place, size and colours of a control as custom properties, which the designed
// window's rules read and the touch layout passes over (page.css).
const place = (element, control) => {
  const properties = {
    '--left': `${control.left}px`, '--top': `${control.top}px`,
    '--width': `${control.width}px`, '--height': `${control.height}px`,
    '--font': `${control.fontPixels}px`,
    '--face': css(control.background), '--text': css(control.foreground),
  };
  for (const [property, value] of Object.entries(properties)) element.style.setProperty(property, value);
};

// The touch layout's order: the designed window's rows, top to bottom, each left to right,
// a row being the controls that stand beside one another; each row of the band starts a line
// of its own (a break before it). The button that ends the lesson (the one designed button
// with no handler) stands at the top right of the window, far from the steps; in the band it
// would be second, under the heading, where a finger that misses ① ends the lesson: it stands
// last, in a line of its own. The title and the surfaces follow the band (page.css).
const endsTheLesson = (control) => layout.controls.includes(control) && control.kind === 'PushButton' && !control.handler;
const readingOrder = (all) => {
  const order = new Map();
  let bottom = -Infinity;
  let at = 0;
  const rows = [...all].sort((a, b) => endsTheLesson(a) - endsTheLesson(b) || a.top - b.top || a.left - b.left);
  for (const control of rows) {
    if (control.top >= bottom || endsTheLesson(control)) {
      const rowBreak = document.createElement('div');
      rowBreak.className = 'row-break';
      rowBreak.style.setProperty('--reading', String(at++));
      form1.append(rowBreak);
    }
    bottom = control.top >= bottom ? control.top + control.height : Math.max(bottom, control.top + control.height);
    order.set(control.name, at++);
  }
  return order;
};

// What the lesson shows, which the touch layout puts below its band: the title and the surfaces.
const isOutput = (control) => control.kind === 'DrawingSurface' || control.name === 'Label1';

export const build = () => {
  const root = document.documentElement.style;
  root.setProperty('--faces', faces);
  root.setProperty('--em-above', String(emBoxAscent));
  root.setProperty('--disabled-text', css(layout.disabledText));
  root.setProperty('--ring-colour', css(layout.focusRing.colour));
  root.setProperty('--ring-gap', `${layout.focusRing.gap}px`);
  root.setProperty('--ring-width', `${layout.focusRing.width}px`);
  // The designed window's size, at which the controls are laid out as the module compiles;
  // the fit scales it (or the touch layout lets it follow the browser's window).
  Object.assign(form1.style, {
    backgroundColor: css(layout.background), width: `${layout.width}px`, height: `${layout.height}px`,
  });
  // In the tab order's order, so that the tab key follows the design; labels take no focus.
  const all = [...layout.controls, ...layout.pageControls];
  all.sort((a, b) => a.tabIndex - b.tabIndex);
  const reading = readingOrder(all.filter((control) => !isOutput(control)));
  for (const control of all) {
    let element;
    // Each caption in a line of its own, which the page places by its font's em box and
    // makes smaller where it is too wide for its control (fit.js, fitCaptions).
    const caption = document.createElement('span');
    caption.className = 'caption';
    caption.textContent = control.caption;
    switch (control.kind) {
      case 'Label':
        element = document.createElement('div');
        element.className = layout.pageControls.includes(control) ? 'note' : 'label';
        if (isOutput(control)) element.classList.add('output');
        element.append(caption);
        break;
      case 'PushButton':
        element = document.createElement('button');
        element.type = 'button';
        element.className = 'hit';
        element.append(caption);
        break;
      case 'OptionButton': {
        element = document.createElement('label');
        element.className = 'option hit';
        const radio = document.createElement('input');
        radio.type = 'radio';
        radio.name = 'Option1';
        radio.value = control.name;
        element.append(radio, caption);
        break;
      }
      case 'DrawingSurface':
        element = document.createElement('canvas');
        element.className = 'surface output';
        element.setAttribute('role', 'img');
        element.tabIndex = 0;
        surfaces.set(control.name, { control, canvas: element });
        break;
      default:
        continue;
    }
    element.id = control.name;
    place(element, control);
    if (reading.has(control.name)) element.style.setProperty('--reading', String(reading.get(control.name)));
    element.style.textAlign = control.centred ? 'center' : 'left';
    if (control.accessibleName && control.accessibleName !== control.caption) {
      element.setAttribute('aria-label', control.accessibleName);
    }
    form1.append(element);
    controls.set(control.name, element);
  }
  controls.get('HintNote').hidden = true;
  dialog.querySelector('#message-ok').textContent = layout.texts.ok;
  const first = form1.querySelector('input[name=Option1]');
  first.checked = true;
};

// The focus at the start: the first control of the designed tab order, ①.
export const focusFirst = () => {
  const first = layout.controls.filter((c) => c.kind !== 'Label').sort((a, b) => a.tabIndex - b.tabIndex)[0];
  controls.get(first.name).focus();
};
export const focusNext = (from) => {
  const order = [...form1.querySelectorAll('button, input, canvas')].filter(
    (e) => !e.disabled && !e.hidden && (e.type !== 'radio' || e.checked));
  const after = order.find((e) => from.compareDocumentPosition(e) & Node.DOCUMENT_POSITION_FOLLOWING);
  (after || order[0])?.focus();
};

// The message box.
let returnFocus = null;
export const showMessage = (message) => {
  returnFocus = document.activeElement;
  dialog.dataset.kind = message.kind;
  dialog.querySelector('#message-title').textContent = state.controls.caption;
  dialog.querySelector('#message-text').textContent = message.text;
  if (dialog.open) dialog.close();
  dialog.showModal();
  dialog.querySelector('#message-ok').focus();
};
dialog.addEventListener('close', () => {
  if (returnFocus && document.contains(returnFocus)) returnFocus.focus();
  returnFocus = null;
});
export const closeMessage = () => {
  if (dialog.open) dialog.close();
};
export const fail = (text) => showMessage({ kind: 'failure', text });
