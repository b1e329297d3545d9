// Form1's state shown on the controls after every action: the captions, the buttons enabled,
// the pictures, what a screen reader hears and the handler's message; and the focus handed on
// from a control that the action disabled.
import { state } from './bridge.js';
import { controls, css, focusNext, showMessage } from './controls.js';
import { fitCaptions } from './fit.js';
import { paintAll } from './painting.js';
import { describeForScreenReaders } from './accessible.js';

export const apply = () => {
  document.title = state.controls.caption;
  const label = controls.get('Label1');
  // Only a new title, which a screen reader then reads out (accessible.js).
  const title = label.querySelector('.caption');
  if (title.textContent !== state.controls.label1Caption) {
    title.textContent = state.controls.label1Caption;
    fitCaptions([label]);
  }
  label.style.setProperty('--face', css(state.controls.label1Background));
  label.style.setProperty('--text', css(state.controls.label1Text));
  for (const [name, element] of controls) {
    if (element.tagName === 'BUTTON') element.disabled = state.disabled.includes(name);
  }
  paintAll();
  describeForScreenReaders();
  if (state.message) showMessage(state.message);
};

// An action on the C++ half (a click, a workbook opened), which gives the state after it.
export const act = (run) => {
  const active = document.activeElement;
  run();
  apply();
  // A control that the action disabled hands the focus on as the desktop does: to the next.
  if (active && active.disabled) focusNext(active);
};
