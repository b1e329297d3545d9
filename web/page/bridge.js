// The bridge to the page's C++ half: the calls into the module, and their answers as JSON.
// The layout as the C++ half wrote it when the page was built (it is the same at every start),
// and the state as the C++ half gave it last; the page keeps no model of its own.
export const layout = JSON.parse(document.getElementById('layout').textContent);
export let state = null;
let module = null; // the emscripten module, once createHakohige has given it
export const connect = (instance) => {
  module = instance;
};

const answer = (pointer) => (pointer ? JSON.parse(module.UTF8ToString(pointer)) : null);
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
// A run started afresh, a click and a workbook opened each give the state after them, which
// the page keeps.
const kept = (pointer) => {
  state = answer(pointer);
  return state;
};
export const startRun = () => kept(module._hakohige_start());
export const fitTo = (width, height) => answer(module._hakohige_fit(width, height));
export const click = (name) => withText(name, (pointer) => kept(module._hakohige_click(pointer)));
// The view 「くわしく見る」's own controls: its close, its measures of 数学Ⅰ, its class width
// (its figures are painted and taken out by name, "Figure(0)", its worksheet's pages as
// "Worksheet(0)" and "Worksheet(1)", by marksOf and svgDocument).
export const closeLessonView = () => kept(module._hakohige_close_lesson_view());
export const showLessonMeasures = (shown) => kept(module._hakohige_show_lesson_measures(shown ? 1 : 0));
export const chooseClassWidth = (width) => kept(module._hakohige_choose_lesson_class_width(width));
export const open = (fileName, bytes) =>
  withText(fileName, (namePointer, nameSize) => {
    const pointer = module._malloc(Math.max(bytes.length, 1));
    module.HEAPU8.set(bytes, pointer);
    try {
      return kept(module._hakohige_open(namePointer, nameSize, pointer, bytes.length));
    } finally {
      module._free(pointer);
    }
  });
// A drop of files refused before anything is read: the state with the sentence saying why,
// kept as a click's; null for a drop of one workbook, which is then opened.
export const refusedDrop = (count, firstFileName) =>
  withText(firstFileName, (pointer, size) => {
    const refused = module._hakohige_refused_drop(count, pointer, size);
    return refused ? kept(refused) : null;
  });
// The pixel sizes of captions ({ text, pixels, room, width }: its width at its own pixel size,
// as laid out) in the page's font, in one call: each its own where it fits its room, else the
// size the drawings would draw such a text at.
export const captionPixels = (captions) =>
  withText(captions.map(({ text }) => text).join('\0'), (texts, size) => {
    const sizes = module._malloc(Math.max(captions.length, 1) * 24);
    try {
      captions.forEach(({ pixels, room, width }, i) => module.HEAPF64.set([pixels, room, width], (sizes >> 3) + 3 * i));
      module._hakohige_caption_pixels(texts, size, sizes, captions.length);
      return captions.map((_, i) => module.HEAPF64[(sizes >> 3) + 3 * i]);
    } finally {
      module._free(sizes);
    }
  });
// What a surface ("Picture2", "Picture3") or the handout ("Handout") shows, as the painting
// model's marks on whole pixels at a factor of its designed size: a surface in width by
// height pixels where the page places it, or with none at its designed size at the factor.
export const marksOf = (name, factor, width = 0, height = 0) =>
  withText(name, (pointer) => answer(module._hakohige_marks(pointer, factor, width, height)));
// A surface or the handout as an SVG document, its texts in the page's faces, standing on
// their baselines baselineEms of their em below their top.
export const svgDocument = (name, faces, baselineEms) =>
  withText(name, (namePointer) =>
    withText(faces, (facesPointer) =>
      module.UTF8ToString(module._hakohige_svg(namePointer, facesPointer, baselineEms))));
// A step of the lesson on the C++ half's page of its own, and the state after it; none once
// the lesson has run. The marks of that page's surfaces, as marksOf gives the pupil's. Its
// first load runs on its own, before the page is ready.
export const warmStep = () => answer(module._hakohige_warm());
export const warmFirstLoad = () => module._hakohige_warm_first_load();
export const warmMarksOf = (name, factor, width, height) =>
  withText(name, (pointer) => answer(module._hakohige_warm_marks(pointer, factor, width, height)));
// The module's memory, for the benchmark.
export const memoryBytes = () => module.HEAPU8.buffer.byteLength;
