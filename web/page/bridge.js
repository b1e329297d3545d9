// The bridge to the page's C++ half: the calls into the module, and their answers as JSON.
let module = null; // the emscripten module, once createHakohige has given it
// The layout as the C++ half wrote it when the page was built (it is the same at every start),
// and the state as the C++ half gave it last; the page keeps no model of its own.
const layout = JSON.parse(document.getElementById('layout').textContent);
let state = null;

const answer = (pointer) => JSON.parse(module.UTF8ToString(pointer));
const withText = (text, run) => {
  const size = module.lengthBytesUTF8(text) + 1;
  const pointer = module._malloc(size);
  module.stringToUTF8(text, pointer, size);
  try {
    return run(pointer, size - 1);
  } finally {
    module._free(pointer);
  }
};
// A run started afresh, a click and a workbook opened each give the state after them.
const startRun = () => answer(module._hakohige_start());
const fitTo = (width, height) => answer(module._hakohige_fit(width, height));
const click = (name) => withText(name, (pointer) => answer(module._hakohige_click(pointer)));
const open = (fileName, bytes) =>
  withText(fileName, (namePointer, nameSize) => {
    const pointer = module._malloc(Math.max(bytes.length, 1));
    module.HEAPU8.set(bytes, pointer);
    try {
      return answer(module._hakohige_open(namePointer, nameSize, pointer, bytes.length));
    } finally {
      module._free(pointer);
    }
  });
// A step of the lesson on the C++ half's page of its own, and the state after it; none once
// the lesson has run.
const warmStep = () => {
  const pointer = module._hakohige_warm();
  return pointer ? answer(pointer) : null;
};
// The module's memory, for the benchmark.
const memoryBytes = () => module.HEAPU8.buffer.byteLength;
