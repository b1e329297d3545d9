// Form1's state shown on the controls after every action: the captions, the buttons enabled,
// the pictures, what a screen reader hears and the handler's message; the focus handed on
// from a control that the action disabled, and in the band layout what the action showed
// brought into view.
import { state } from './bridge.js';
import { controls, css, focusNext, showMessage, surfaces } from './controls.js';
import { inTouchLayout } from './canvas_place.js';
import { fitCaptions } from './fit.js';
import { paintAll } from './painting.js';
import { describeForScreenReaders } from './accessible.js';

// What else shows the state, beside the designed window (the view 「くわしく見る」), shown with it
// after every action.
const followers = [];
export const followState = (follower) => followers.push(follower);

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
  for (const follower of followers) follower();
  if (state.message) showMessage(state.message);
};

// What the lesson shows, to tell what an action changed: the title and each surface's picture.
const shown = () => ({
  title: state?.controls.label1Caption ?? '',
  pictures: Object.fromEntries([...surfaces.keys()].map((name) => [name, JSON.stringify(state?.pictures[name])])),
});
// In the band layout what a step shows stands below the band, often below the screen (a phone
// in landscape), where the pupil who pressed sees nothing change: the page brings it into
// view, the last surface the step drew (the table after ②, the plot after ③), else the title
// it read (①); smoothly, unless the pupil has asked for less motion.
const reducedMotion = window.matchMedia?.('(prefers-reduced-motion: reduce)');
const bringIntoView = (before) => {
  if (!before || !inTouchLayout()) return;
  const after = shown();
  const drawn = [...surfaces.keys()].filter((name) =>
    state.pictures[name].shown && after.pictures[name] !== before.pictures[name]);
  const name = drawn.at(-1) ?? (after.title !== '' && after.title !== before.title ? 'Label1' : null);
  controls.get(name)?.scrollIntoView({ block: 'nearest', behavior: reducedMotion?.matches ? 'auto' : 'smooth' });
};

// An action on the C++ half (a click, a workbook opened), which gives the state after it.
export const act = (run) => {
  const active = document.activeElement;
  // Only the band layout asks what an action showed; the designed window shows all in place.
  const before = inTouchLayout() ? shown() : null;
  run();
  apply();
  // A control that the action disabled hands the focus on as the desktop does: to the next.
  if (active && active.disabled) focusNext(active);
  bringIntoView(before);
};
