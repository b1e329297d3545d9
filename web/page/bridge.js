// The bridge to the page's C++ half: the calls into the module and their JSON answers.
let module = null; // the emscripten module, once createHakohige has given it
// The last layout and state the C++ half gave; the page keeps no state of its own.
let layout = null;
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
