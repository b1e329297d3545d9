// Files: the hint's download, and the pupil's workbook from the file input or a drop.
import { layout, open, refusedDrop } from './bridge.js';
import { controls, fail } from './controls.js';
import { fitCaptions } from './fit.js';
import { act, apply } from './show.js';

export const input = document.getElementById('workbook-input');

export const download = (fileName, blob) => {
  const url = URL.createObjectURL(blob);
  const link = document.createElement('a');
  link.href = url;
  link.download = fileName;
  link.hidden = true;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
};
// The note names the workbook offered: the one ① reads.
export const offerDownload = (fileName, bytes) => {
  download(fileName, new Blob([bytes], { type: 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet' }));
  const note = controls.get('HintNote');
  const caption = note.querySelector('.caption');
  const text = layout.texts.hintNote.replace('{}', fileName);
  if (caption.textContent !== text) {
    caption.textContent = text;
    fitCaptions([note]);
  }
  note.hidden = false;
};

const openFile = async (file) => {
  let bytes;
  try {
    bytes = new Uint8Array(await file.arrayBuffer());
  } catch {
    fail(layout.texts.readFailed);
    return;
  }
  act(() => open(file.name, bytes));
};
input.addEventListener('change', () => {
  if (input.files.length > 0) openFile(input.files[0]);
  input.value = '';
});
document.addEventListener('dragover', (event) => {
  if ([...(event.dataTransfer?.types ?? [])].includes('Files')) {
    event.preventDefault();
    document.body.classList.add('dropping');
  }
});
document.addEventListener('dragleave', (event) => {
  if (!event.relatedTarget) document.body.classList.remove('dropping');
});
// Files only (dragover takes no other drag); anything but one workbook is told why it is not
// read, before it is read.
document.addEventListener('drop', (event) => {
  document.body.classList.remove('dropping');
  event.preventDefault();
  const files = event.dataTransfer?.files ?? [];
  if (refusedDrop(files.length, files[0]?.name ?? '')) {
    apply();
    return;
  }
  openFile(files[0]);
});
