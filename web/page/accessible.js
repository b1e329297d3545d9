// What a screen reader hears beside what the canvases show: the table as a table, visually
// hidden, with the title, the headings, the two rows and the unit as Picture2 draws them;
// each surface described by the C++ half's sentence of its numbers; the title read out as
// ① changes it, and as ② and ③ draw, that they drew, by a status line, since the focus stays
// on the button. Every text is the C++ half's; the message box is announced as an alert
// dialog (shell.html).
import { state } from './bridge.js';
import { controls, showsTable, surfaces } from './controls.js';

const visuallyHidden = {
  position: 'absolute', left: '0', top: '0', width: '1px', height: '1px', margin: '-1px',
  padding: '0', border: '0', overflow: 'hidden', clipPath: 'inset(50%)', whiteSpace: 'nowrap',
};
// { table, descriptions: surface name -> element, cells: what the table holds, status: the line
// that says what ② and ③ drew, turn: the actions described so far }
let heard = null;

const hearing = () => {
  if (heard) return heard;
  heard = { table: document.createElement('table'), descriptions: new Map(), cells: '', status: document.createElement('p'), turn: 0 };
  Object.assign(heard.table.style, visuallyHidden);
  heard.status.id = 'drawn-notice';
  heard.status.setAttribute('role', 'status');
  Object.assign(heard.status.style, visuallyHidden);
  document.body.append(heard.status);
  for (const [name, { canvas }] of surfaces) {
    const description = document.createElement('p');
    description.id = `${name}-description`;
    description.hidden = true;
    canvas.setAttribute('aria-describedby', description.id);
    canvas.after(description);
    heard.descriptions.set(name, description);
    if (showsTable(name)) description.after(heard.table);
  }
  controls.get('Label1').setAttribute('aria-live', 'polite');
  return heard;
};

const cell = (tag, text, scope) => {
  const element = document.createElement(tag);
  element.textContent = text;
  if (scope) element.scope = scope;
  return element;
};
const row = (...cells) => {
  const element = document.createElement('tr');
  element.append(...cells);
  return element;
};
// The cells' rows are the headings, one row per series, and the unit.
const fillTable = (table, title, cells) => {
  const [headings, ...rest] = cells;
  const unit = rest.pop();
  const caption = document.createElement('caption');
  caption.textContent = title;
  // Firefox draws a table's caption outside the table's own clip, over the window.
  caption.style.clipPath = 'inset(50%)';
  const head = document.createElement('thead');
  head.append(row(...headings.map((text, i) => (i === 0 ? cell('td', text) : cell('th', text, 'col')))));
  const body = document.createElement('tbody');
  for (const [name, ...numbers] of rest) {
    body.append(row(cell('th', name, 'row'), ...numbers.map((text) => cell('td', text))));
  }
  const foot = document.createElement('tfoot');
  const unitCell = cell('td', unit?.[0] ?? '');
  unitCell.colSpan = headings.length;
  foot.append(row(unitCell));
  table.replaceChildren(caption, head, body, foot);
};

// After every action, from the state.
export const describeForScreenReaders = () => {
  const { table, descriptions, status } = hearing();
  // Emptied first, so that a second ② is told again; a status line is read as it changes.
  status.textContent = '';
  // Not after a failure, which leaves the notice as it was: its box is read instead.
  // Set on the next frame unless another action has come first.
  const notice = state.message?.kind === 'failure' ? '' : state.drawnNotice;
  const turn = ++heard.turn;
  if (notice) {
    requestAnimationFrame(() => {
      if (heard.turn === turn) status.textContent = notice;
    });
  }
  for (const [name, description] of descriptions) {
    description.textContent = showsTable(name) ? state.tableDescription : state.plotDescription;
  }
  const tableShown = state.tableCells.length > 1 &&
    [...surfaces.keys()].some((name) => showsTable(name) && state.pictures[name].shown);
  table.hidden = !tableShown;
  const cells = JSON.stringify([state.controls.label1Caption, state.tableCells]);
  // Built again only when it changes, so that a screen reader in the table keeps its place.
  if (tableShown && cells !== heard.cells) {
    fillTable(table, state.controls.label1Caption, state.tableCells);
    heard.cells = cells;
  }
};
