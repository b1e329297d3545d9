// The view 「くわしく見る」 (form/lesson_figures.h) on the page: a section below the designed
// window, at its width (in the band layout after the plot, at the window's), with the view's
// own controls (the measures of 数学Ⅰ, the histogram's class width, its close control; Escape
// closes it too) and one canvas per figure, each painted from the C++ half's marks at the
// section's width on whole device pixels, with its menu and keys, its focus ring and what a
// screen reader hears of it. It follows the state after every action: every figure, number,
// text and item is the C++ half's.
import { chooseClassWidth, closeLessonView, layout, marksOf, showLessonMeasures, state } from './bridge.js';
import { controls, css, form1 } from './controls.js';
import { inTouchLayout } from './canvas_place.js';
import { paintMarks } from './painting.js';
import { act, followState } from './show.js';
import { askToSave, copy, print } from './exports.js';
import { listenForMenu } from './menu.js';

const texts = layout.texts;
const section = document.createElement('section');
section.id = 'lesson';
section.hidden = true;
section.setAttribute('aria-label', layout.lessonView.caption);
section.style.setProperty('--green', css(layout.background));

const bar = document.createElement('div');
bar.className = 'lesson-bar';
const measures = document.createElement('input');
measures.type = 'checkbox';
measures.id = 'lesson-measures';
const measuresLabel = document.createElement('label');
measuresLabel.className = 'lesson-choice';
measuresLabel.append(measures, texts.lessonMeasures);
const widths = document.createElement('select');
widths.id = 'lesson-class-width';
const widthsLabel = document.createElement('label');
widthsLabel.className = 'lesson-choice';
widthsLabel.append(texts.lessonClassWidth, widths);
const close = document.createElement('button');
close.type = 'button';
close.id = 'lesson-close';
close.textContent = texts.lessonClose;
bar.append(measuresLabel, widthsLabel, close);
const figures = document.createElement('div');
figures.className = 'lesson-figures';
section.append(bar, figures);
form1.after(section);

measures.addEventListener('change', () => act(() => showLessonMeasures(measures.checked)));
widths.addEventListener('change', () => act(() => chooseClassWidth(Number(widths.value))));
close.addEventListener('click', () => act(closeLessonView));
section.addEventListener('keydown', (event) => {
  if (event.key !== 'Escape') return;
  event.preventDefault();
  act(closeLessonView);
});

// The figure of that place, as the C++ half names it.
const figureName = (at) => `Figure(${at})`;
const worksheet = ['Worksheet(0)', 'Worksheet(1)'];
const figureActions = {
  copyPicture: (name) => copy(name, true),
  savePicture: (name, item) => askToSave(name, item.dialogTitle),
  print: (name) => print(name),
  printWorksheet: () => print(...worksheet),
};

// One canvas per figure, made as the view comes to hold more.
const canvases = [];
const canvasAt = (at) => {
  while (canvases.length <= at) {
    const place = canvases.length;
    const canvas = document.createElement('canvas');
    canvas.className = 'lesson-figure';
    canvas.tabIndex = 0;
    canvas.setAttribute('role', 'img');
    const description = document.createElement('p');
    description.id = `lesson-figure-${place}-description`;
    description.hidden = true;
    canvas.setAttribute('aria-describedby', description.id);
    listenForMenu(canvas, () => layout.lessonView.menu, (item) => figureActions[item.action](figureName(place), item));
    figures.append(canvas, description);
    canvases.push({ canvas, description });
  }
  return canvases[at];
};

// Every figure at the factor that fits the widest to the section's width, its canvas on whole
// device pixels: as many of them as the canvas is wide, standing on the device's pixel grid.
const paintFigures = () => {
  const shown = state.lessonView.figures;
  const ratio = window.devicePixelRatio || 1;
  const room = figures.clientWidth;
  const widest = Math.max(...shown.map((figure) => figure.width));
  const factor = Math.max(0.25, Math.floor(room * ratio) / widest);
  shown.forEach((figure, at) => {
    const { canvas, description } = canvasAt(at);
    canvas.hidden = false;
    description.hidden = true;
    canvas.setAttribute('aria-label', figure.name);
    description.textContent = figure.description;
    const marked = marksOf(figureName(at), factor);
    paintMarks(canvas, marked);
    Object.assign(canvas.style, { width: `${marked.width / ratio}px`, height: `${marked.height / ratio}px`, transform: '' });
    const laid = canvas.getBoundingClientRect();
    const onGrid = (css) => (Math.round(css * ratio) - css * ratio) / ratio;
    canvas.style.transform = `translate(${onGrid(laid.left + window.scrollX)}px, ${onGrid(laid.top + window.scrollY)}px)`;
  });
  for (const { canvas, description } of canvases.slice(shown.length)) {
    canvas.hidden = true;
    description.textContent = '';
  }
};

// Below the designed window as the fit places it, as wide; in the band layout, in its flow.
const placeSection = () => {
  if (inTouchLayout()) {
    Object.assign(section.style, { left: '', top: '', width: '' });
    return;
  }
  const window1 = form1.getBoundingClientRect();
  Object.assign(section.style, {
    left: `${window1.left + window.scrollX}px`, top: `${window1.bottom + window.scrollY}px`,
    width: `${window1.width}px`,
  });
};

let shownView = ''; // the view as last shown, with the width it was painted at
let wasOpen = false;
const follow = () => {
  const view = state.lessonView;
  document.documentElement.classList.toggle('lesson-open', view.open);
  section.hidden = !view.open;
  measures.checked = view.measuresShown;
  const offered = JSON.stringify(view.classWidths);
  if (widths.dataset.offered !== offered) {
    widths.dataset.offered = offered;
    widths.replaceChildren(...view.classWidths.map(({ width, text }) => new Option(text, String(width))));
  }
  widths.value = String(view.classWidth);
  widthsLabel.hidden = view.classWidths.length === 0;
  if (view.open) {
    placeSection();
    const painted = JSON.stringify([view, figures.clientWidth, window.devicePixelRatio]);
    if (painted !== shownView) paintFigures();
    shownView = painted;
  } else {
    shownView = '';
  }
  // Opened: the view brought into view, the focus on its first figure, as the desktop's window
  // opens. Closed: the focus back on the control that opens it, where it was in the view.
  if (view.open && !wasOpen) {
    canvases[0]?.canvas.focus({ preventScroll: true });
    section.scrollIntoView({ block: 'start' });
  } else if (!view.open && wasOpen) {
    // The designed window fills the browser's again; the band keeps its place.
    if (!inTouchLayout()) window.scrollTo(0, 0);
    if (section.contains(document.activeElement) || document.activeElement === document.body) {
      controls.get('LessonView').focus();
    }
  }
  wasOpen = view.open;
};
followState(follow);

// Placed and painted again as the window's size changes, once the fit (fit.js, on the same
// event) has placed the window.
window.addEventListener('resize', () => requestAnimationFrame(() => {
  if (state?.lessonView.open) follow();
}));
