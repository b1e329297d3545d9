// The window's controls: built from the layout, showing Form1's state and its messages.
const form1 = document.getElementById('form1');
const dialog = document.getElementById('message');
const controls = new Map(); // layout name -> element
const surfaces = new Map(); // Picture2, Picture3 -> { control, canvas, colours }
// Whether a surface shows the table (its copy is cells) or the plot (its copy is a picture).
const showsTable = (name) => surfaces.get(name).control.content === 'table';
let faces = 'sans-serif';

// The layout's colour sources as CSS colours.
const systemColour = {
  ButtonFace: 'ButtonFace', ButtonText: 'ButtonText',
  WindowBackground: 'Canvas', WindowText: 'CanvasText',
};
const css = (colour) => (colour.source === 'Fixed' ? colour.rgb : systemColour[colour.source]);
// A canvas takes no system colour names: they are resolved through an element.
const resolved = (cssColour) => {
  const probe = document.createElement('span');
  probe.style.color = cssColour;
  document.body.append(probe);
  const value = getComputedStyle(probe).color;
  probe.remove();
  return value;
};
// A control on a fixed white (Label1, Picture3) writes black there, whatever the system's colours.
const onFixedWhite = (control) => control.background.source === 'Fixed' && control.background.rgb === '#ffffff';
// The colours of a surface's picture. A surface in fixed white is drawn black on white
// whatever the system's colours; a surface in system colours takes them all.
const surfaceColours = (control) => {
  if (onFixedWhite(control)) {
    return { background: '#fff', text: '#000', line: '#000', fill: '#fff' };
  }
  return {
    background: resolved(css(control.background)), text: resolved(css(control.foreground)),
    line: resolved(systemColour.WindowText), fill: resolved(systemColour.WindowBackground),
  };
};

const place = (element, control) => {
  Object.assign(element.style, {
    left: `${control.left}px`, top: `${control.top}px`,
    width: `${control.width}px`, height: `${control.height}px`,
    fontSize: `${control.fontPixels}px`,
    backgroundColor: css(control.background),
    color: onFixedWhite(control) ? '#000' : css(control.foreground),
  });
};

const build = () => {
  faces = layout.fontFaces.map((face) => (face === 'sans-serif' ? face : `"${face}"`)).join(', ');
  document.documentElement.style.setProperty('--faces', faces);
  Object.assign(form1.style, {
    width: `${layout.width}px`, height: `${layout.height}px`, backgroundColor: css(layout.background),
  });
  // In the tab order's order, so that the tab key follows the design; labels take no focus.
  const all = [...layout.controls, ...layout.pageControls.map((c) => ({ ...c, page: true }))];
  all.sort((a, b) => a.tabIndex - b.tabIndex);
  for (const control of all) {
    let element;
    switch (control.kind) {
      case 'Label':
        element = document.createElement('div');
        element.className = control.page ? 'note' : 'label';
        element.textContent = control.caption;
        break;
      case 'PushButton':
        element = document.createElement('button');
        element.type = 'button';
        element.textContent = control.caption;
        break;
      case 'OptionButton': {
        element = document.createElement('label');
        element.className = 'option';
        const radio = document.createElement('input');
        radio.type = 'radio';
        radio.name = 'Option1';
        radio.value = control.name;
        const caption = document.createElement('span');
        caption.textContent = control.caption;
        element.append(radio, caption);
        break;
      }
      case 'DrawingSurface':
        element = document.createElement('canvas');
        element.className = control.border.toLowerCase();
        element.setAttribute('role', 'img');
        element.tabIndex = 0;
        surfaces.set(control.name, { control, canvas: element, colours: surfaceColours(control) });
        break;
      default:
        continue;
    }
    element.id = control.name;
    place(element, control);
    if (control.kind === 'DrawingSurface') element.style.borderWidth = `${control.borderPixels}px`;
    element.style.textAlign = control.centred ? 'center' : 'left';
    if (control.accessibleName && control.accessibleName !== control.caption) {
      element.setAttribute('aria-label', control.accessibleName);
    }
    form1.append(element);
    controls.set(control.name, element);
  }
  controls.get('HintNote').hidden = true;
  dialog.querySelector('#message-ok').textContent = layout.texts.ok;
  menu.setAttribute('aria-label', layout.texts.menu);
  const first = form1.querySelector('input[name=Option1]');
  first.checked = true;
};

const apply = (next) => {
  state = next;
  const c = state.controls;
  document.title = c.caption;
  const label = controls.get('Label1');
  // Only a new title, which a screen reader then reads out (accessible.js).
  if (label.textContent !== c.label1Caption) label.textContent = c.label1Caption;
  label.style.backgroundColor = css(c.label1Background);
  label.style.color = css(c.label1Text);
  for (const [name, element] of controls) {
    if (element.tagName === 'BUTTON') element.disabled = state.disabled.includes(name);
  }
  paintAll();
  describeForScreenReaders();
  if (state.message) showMessage(state.message);
};

const act = (run) => {
  const active = document.activeElement;
  apply(run());
  // A control that the action disabled hands the focus on as the desktop does: to the next.
  if (active && active.disabled) focusNext(active);
};
// The focus at the start: the first control of the designed tab order, ①.
const focusFirst = () => {
  const first = layout.controls.filter((c) => c.kind !== 'Label').sort((a, b) => a.tabIndex - b.tabIndex)[0];
  controls.get(first.name).focus();
};
const focusNext = (from) => {
  const order = [...form1.querySelectorAll('button, input, canvas')].filter(
    (e) => !e.disabled && !e.hidden && (e.type !== 'radio' || e.checked));
  const after = order.find((e) => from.compareDocumentPosition(e) & Node.DOCUMENT_POSITION_FOLLOWING);
  (after || order[0])?.focus();
};

// The message box.
let returnFocus = null;
const showMessage = (message) => {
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
const fail = (text) => showMessage({ kind: 'failure', text });
