// The page's script, the browser face's other half: it builds the controls from the layout
// that the C++ half gives, forwards each click to Form1 there, shows the controls' state and
// the messages, and paints the two kept pictures on canvases. Every step, rule, text and place
// comes from the C++ half; this script only shows them.
'use strict';
(() => {
  const form1 = document.getElementById('form1');
  const dialog = document.getElementById('message');
  const menu = document.getElementById('menu');
  const input = document.getElementById('workbook-input');
  const printSheet = document.getElementById('print-sheet');
  const controls = new Map(); // layout name -> element
  const surfaces = new Map(); // Picture2, Picture3 -> { control, canvas }
  let module = null;
  let layout = null;
  let state = null;
  let faces = 'sans-serif';
  let scale = 1;

  // ---- The C++ half ----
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

  // ---- Colours: the layout's sources as CSS colours ----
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

  // ---- Building the window ----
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

  // ---- Showing the state ----
  const apply = (next) => {
    state = next;
    const c = state.controls;
    document.title = c.caption;
    const label1 = layout.controls.find((control) => control.name === 'Label1');
    const label = controls.get('Label1');
    label.textContent = c.label1Caption;
    label.style.backgroundColor = c.label1OnWhite ? css(label1.background) : css(layout.background);
    controls.get('Command3').disabled = !c.command3Enabled;
    controls.get('Command4').disabled = !c.command4Enabled;
    for (const name of surfaces.keys()) paint(name);
    if (state.message) showMessage(state.message);
  };

  const act = (run) => {
    const active = document.activeElement;
    apply(run());
    // A control that the action disabled hands the focus on as the desktop does: to the next.
    if (active && active.disabled) focusNext(active);
  };
  const focusNext = (from) => {
    const order = [...form1.querySelectorAll('button, input, canvas')].filter(
      (e) => !e.disabled && !e.hidden && (e.type !== 'radio' || e.checked));
    const after = order.find((e) => from.compareDocumentPosition(e) & Node.DOCUMENT_POSITION_FOLLOWING);
    (after || order[0])?.focus();
  };

  // ---- Painting a kept picture ----
  const ascents = new Map();
  const ascent = (context, size) => {
    if (!ascents.has(size)) {
      const metrics = context.measureText('箱');
      ascents.set(size, metrics.fontBoundingBoxAscent ?? Math.round(size * 0.88));
    }
    return ascents.get(size);
  };

  // The device pixels of a CSS-pixel span [from, to) at a zoom: never thinner than one.
  const span = (from, to, zoom) => {
    const a = Math.round(from * zoom);
    return [a, Math.max(Math.round(to * zoom) - a, 1)];
  };
  // The pixels an object covers, in CSS pixels, as the desktop's painter covers them: a line
  // from its lower to its higher end, the higher end left out (a line of no length is one
  // pixel), its pen centred on it; a box fills its width and height, its outline inside.
  const objectRects = (object) => {
    const [a, b, c, d] = object.pixels;
    if (object.rectangle) {
      const [left, top, width, height] = object.pixels;
      return {
        fill: [left, top, width, height],
        outline: [[left, top, width, 1], [left, top + height - 1, width, 1],
          [left, top, 1, height], [left + width - 1, top, 1, height]],
      };
    }
    const across = (centre) => centre - Math.floor(object.pen / 2);
    if (b === d) {
      const from = Math.min(a, c);
      return { outline: [[from, across(b), Math.max(Math.abs(c - a), 1), object.pen]] };
    }
    if (a === c) {
      const from = Math.min(b, d);
      return { outline: [[across(a), from, object.pen, Math.max(Math.abs(d - b), 1)]] };
    }
    return { diagonal: [a, b, c, d] };
  };

  // origin: where the inner area starts, in device pixels.
  const drawPicture = (context, picture, control, colours, zoom, origin = 0) => {
    const width = control.innerWidth;
    const height = control.innerHeight;
    context.setTransform(1, 0, 0, 1, origin, origin);
    context.fillStyle = colours.background;
    context.fillRect(0, 0, Math.round(width * zoom), Math.round(height * zoom));
    // Texts first, each from the top left of its line box, at its own size.
    context.setTransform(zoom, 0, 0, zoom, origin, origin);
    context.fillStyle = colours.text;
    context.textBaseline = 'alphabetic';
    for (const text of picture.texts) {
      context.font = `${text.size}px ${faces}`;
      context.fillText(text.text, text.left, text.top + ascent(context, text.size));
    }
    // The objects above them, in stacking order, on whole device pixels.
    context.setTransform(1, 0, 0, 1, origin, origin);
    const rect = ([x, y, w, h]) => {
      const [left, across] = span(x, x + w, zoom);
      const [top, down] = span(y, y + h, zoom);
      context.fillRect(left, top, across, down);
    };
    for (const object of picture.objects) {
      if (!object.visible) continue;
      const covered = objectRects(object);
      if (covered.fill) {
        context.fillStyle = colours.fill;
        rect(covered.fill);
      }
      context.fillStyle = colours.line;
      for (const part of covered.outline ?? []) rect(part);
      if (covered.diagonal) {
        const [x1, y1, x2, y2] = covered.diagonal;
        context.strokeStyle = colours.line;
        context.lineWidth = object.pen * zoom;
        context.beginPath();
        context.moveTo(x1 * zoom, y1 * zoom);
        context.lineTo(x2 * zoom, y2 * zoom);
        context.stroke();
      }
    }
  };

  const paint = (name) => {
    const { control, canvas, colours } = surfaces.get(name);
    const picture = state.pictures[name];
    canvas.hidden = !picture.shown;
    if (!picture.shown) return;
    const zoom = scale * (window.devicePixelRatio || 1);
    const width = Math.round(control.innerWidth * zoom);
    const height = Math.round(control.innerHeight * zoom);
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    drawPicture(canvas.getContext('2d'), picture, control, colours, zoom);
  };

  // ---- The window scaled to the browser's, keeping its proportions ----
  const fit = () => {
    const next = Math.min(window.innerWidth / layout.width, window.innerHeight / layout.height);
    scale = next > 0 ? next : 1;
    form1.style.transform = `scale(${scale})`;
    form1.style.left = `${Math.max((window.innerWidth - layout.width * scale) / 2, 0)}px`;
    form1.style.top = `${Math.max((window.innerHeight - layout.height * scale) / 2, 0)}px`;
    if (state) for (const name of surfaces.keys()) paint(name);
  };

  // ---- The message box ----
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

  // ---- Files: the hint's download, the pupil's workbook ----
  const download = (fileName, blob) => {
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
  const offerDownload = (fileName, bytes) => {
    download(fileName, new Blob([bytes], { type: 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet' }));
    controls.get('HintNote').hidden = false;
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
  document.addEventListener('drop', (event) => {
    document.body.classList.remove('dropping');
    const file = event.dataTransfer?.files?.[0];
    if (!file) return;
    event.preventDefault();
    openFile(file);
  });

  // ---- Taking a picture out: copy, save, print ----
  const pictureCanvas = (name, zoom) => {
    const { control, colours } = surfaces.get(name);
    const canvas = document.createElement('canvas');
    canvas.width = Math.round(control.width * zoom);
    canvas.height = Math.round(control.height * zoom);
    const context = canvas.getContext('2d');
    drawBorder(context, control, zoom);
    drawPicture(context, state.pictures[name], control, colours, zoom,
      Math.round(control.borderPixels * zoom));
    return canvas;
  };
  // The border as the page shows it: a flat line, or a sunken frame of two shades each side.
  const borderShades = (control) =>
    control.border === 'Flat' ? [['#000', '#000']] : [['#a0a0a0', '#ffffff'], ['#696969', '#e3e3e3']];
  const drawBorder = (context, control, zoom) => {
    const w = control.width;
    const h = control.height;
    borderShades(control).forEach(([topLeft, bottomRight], i) => {
      const r = (x, y, rw, rh, colour) => {
        context.fillStyle = colour;
        const [left, across] = span(x, x + rw, zoom);
        const [top, down] = span(y, y + rh, zoom);
        context.fillRect(left, top, across, down);
      };
      r(i, i, w - 2 * i, 1, topLeft);
      r(i, i, 1, h - 2 * i, topLeft);
      r(i, h - 1 - i, w - 2 * i, 1, bottomRight);
      r(w - 1 - i, i, 1, h - 2 * i, bottomRight);
    });
  };

  const pngOf = (name, zoom) =>
    new Promise((resolve, reject) =>
      pictureCanvas(name, zoom).toBlob((blob) => (blob ? resolve(blob) : reject(new Error('png'))), 'image/png'));

  const escapeXml = (text) =>
    text.replace(/[&<>"]/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' })[c]);

  // The picture as vectors, from the kept picture: the texts as text, the objects as the
  // same pixel rectangles the canvas fills.
  const svgOf = (name) => {
    const { control, colours } = surfaces.get(name);
    const picture = state.pictures[name];
    const measure = document.createElement('canvas').getContext('2d');
    const inset = control.borderPixels;
    const parts = [];
    const rect = ([x, y, w, h], colour) =>
      parts.push(`<rect x="${x}" y="${y}" width="${w}" height="${h}" fill="${colour}"/>`);
    borderShades(control).forEach(([topLeft, bottomRight], i) => {
      const w = control.width;
      const h = control.height;
      rect([i, i, w - 2 * i, 1], topLeft);
      rect([i, i, 1, h - 2 * i], topLeft);
      rect([i, h - 1 - i, w - 2 * i, 1], bottomRight);
      rect([w - 1 - i, i, 1, h - 2 * i], bottomRight);
    });
    parts.push(`<g transform="translate(${inset} ${inset})">`);
    rect([0, 0, control.innerWidth, control.innerHeight], colours.background);
    for (const text of picture.texts) {
      measure.font = `${text.size}px ${faces}`;
      parts.push(`<text x="${text.left}" y="${text.top + ascent(measure, text.size)}" font-size="${text.size}" ` +
        `fill="${colours.text}" xml:space="preserve">${escapeXml(text.text)}</text>`);
    }
    for (const object of picture.objects) {
      if (!object.visible) continue;
      const covered = objectRects(object);
      if (covered.fill) rect(covered.fill, colours.fill);
      for (const part of covered.outline ?? []) rect(part, colours.line);
      if (covered.diagonal) {
        const [x1, y1, x2, y2] = covered.diagonal;
        parts.push(`<line x1="${x1}" y1="${y1}" x2="${x2}" y2="${y2}" stroke="${colours.line}" stroke-width="${object.pen}"/>`);
      }
    }
    parts.push('</g>');
    return `<svg xmlns="http://www.w3.org/2000/svg" width="${control.width}" height="${control.height}" ` +
      `viewBox="0 0 ${control.width} ${control.height}" shape-rendering="crispEdges" ` +
      `font-family="${escapeXml(faces)}" role="img" aria-label="${escapeXml(control.accessibleName)}">` +
      `<title>${escapeXml(control.accessibleName)}</title>${parts.join('')}</svg>`;
  };

  // The table goes as its text and an HTML table alone, so that it pastes as cells: a
  // spreadsheet takes a picture beside them in their place. The picture has an item of its own.
  const copy = async (name, asPicture = false) => {
    const table = name === 'Picture2' && state.tableText !== '' && !asPicture;
    const items = {};
    if (table) {
      items['text/plain'] = new Blob([state.tableText], { type: 'text/plain' });
      items['text/html'] = new Blob([state.tableHtml], { type: 'text/html' });
    } else {
      // The image as a promise, so that the write starts while the click is going on (WebKit).
      items['image/png'] = pngOf(name, window.devicePixelRatio || 1);
    }
    try {
      await navigator.clipboard.write([new ClipboardItem(items)]);
      return;
    } catch {
      // Where a browser takes no image, the table still goes as text.
    }
    try {
      if (!table) throw new Error('no text');
      await navigator.clipboard.writeText(state.tableText);
    } catch {
      fail(layout.texts.copyFailed);
    }
  };

  const saveName = (name, ending) => `${surfaces.get(name).control.accessibleName}.${ending}`;
  const savePng = async (name) => download(saveName(name, 'png'), await pngOf(name, 2));
  const saveSvg = (name) =>
    download(saveName(name, 'svg'), new Blob([svgOf(name)], { type: 'image/svg+xml' }));

  // Fills the print sheet: one surface, or the title, the table and the plot together.
  const preparePrint = (names) => {
    printSheet.replaceChildren();
    printSheet.className = names.length > 1 ? 'both' : '';
    if (names.length > 1) {
      const heading = document.createElement('h1');
      heading.textContent = state.controls.label1Caption ||
        layout.controls.find((control) => control.name === 'Label2').caption;
      printSheet.append(heading);
    }
    for (const name of names) {
      if (state.pictures[name].shown) printSheet.insertAdjacentHTML('beforeend', svgOf(name));
    }
  };
  const print = (names) => {
    preparePrint(names);
    window.print();
  };
  const shownSurfaces = () => [...surfaces.keys()].filter((name) => state.pictures[name].shown);

  // ---- The menu on a surface: right click, long press, the context menu key ----
  let menuFor = null;
  let menuReturn = null;
  const openMenu = (name, x, y) => {
    menuFor = name;
    menuReturn = document.activeElement;
    const t = layout.texts;
    const entries = [
      [name === 'Picture2' ? t.copyTable : t.copyPlot, () => copy(name)],
      ...(name === 'Picture2' ? [[t.copyTablePicture, () => copy(name, true)]] : []),
      [t.savePng, () => savePng(name)],
      [t.saveSvg, () => saveSvg(name)],
      [t.print, () => print([name])],
    ];
    if (shownSurfaces().length > 1) entries.push([t.printAll, () => print(shownSurfaces())]);
    menu.replaceChildren(...entries.map(([caption, run]) => {
      const item = document.createElement('button');
      item.type = 'button';
      item.setAttribute('role', 'menuitem');
      item.textContent = caption;
      item.addEventListener('click', () => {
        closeMenu();
        run();
      });
      return item;
    }));
    menu.hidden = false;
    const box = menu.getBoundingClientRect();
    menu.style.left = `${Math.max(Math.min(x, window.innerWidth - box.width - 4), 0)}px`;
    menu.style.top = `${Math.max(Math.min(y, window.innerHeight - box.height - 4), 0)}px`;
    menu.querySelector('button').focus();
  };
  const closeMenu = () => {
    if (menu.hidden) return;
    menu.hidden = true;
    if (menuReturn && document.contains(menuReturn)) menuReturn.focus();
    menuFor = null;
  };
  menu.addEventListener('keydown', (event) => {
    const items = [...menu.querySelectorAll('button')];
    const at = items.indexOf(document.activeElement);
    if (event.key === 'Escape') closeMenu();
    else if (event.key === 'ArrowDown') items[(at + 1) % items.length].focus();
    else if (event.key === 'ArrowUp') items[(at - 1 + items.length) % items.length].focus();
    else return;
    event.preventDefault();
  });
  document.addEventListener('pointerdown', (event) => {
    if (!menu.hidden && !menu.contains(event.target)) closeMenu();
  });

  const listenOnSurface = (name, canvas) => {
    canvas.addEventListener('contextmenu', (event) => {
      event.preventDefault();
      openMenu(name, event.clientX, event.clientY);
    });
    // A long press by touch or pen, where the browser sends no context menu event for it.
    let press = null;
    canvas.addEventListener('pointerdown', (event) => {
      if (event.pointerType === 'mouse') return;
      const { clientX, clientY } = event;
      clearTimeout(press);
      press = setTimeout(() => {
        press = null;
        if (menu.hidden) openMenu(name, clientX, clientY);
      }, 550);
    });
    for (const end of ['pointerup', 'pointercancel', 'pointerleave']) {
      canvas.addEventListener(end, () => clearTimeout(press));
    }
    canvas.addEventListener('keydown', (event) => {
      const key = event.key.toLowerCase();
      if ((event.ctrlKey || event.metaKey) && !event.altKey && ['c', 's', 'p'].includes(key)) {
        event.preventDefault();
        if (key === 'c') copy(name);
        else if (key === 's') savePng(name);
        else print([name]);
      } else if (event.key === 'ContextMenu' || (event.shiftKey && event.key === 'F10')) {
        event.preventDefault();
        const box = canvas.getBoundingClientRect();
        openMenu(name, box.left + 8, box.top + 8);
      }
    });
  };

  // ---- The clicks ----
  const listen = () => {
    for (const name of ['Command2', 'Command3', 'Command4']) {
      controls.get(name).addEventListener('click', () => act(() => click(name)));
    }
    controls.get('Command6').addEventListener('click', () => act(() => click('Command6')));
    // Every click on an option button, the selected one too, and a selection moved with the
    // arrow keys, is a sheet choice.
    for (const radio of form1.querySelectorAll('input[name=Option1]')) {
      radio.addEventListener('click', () => act(() => click(radio.value)));
    }
    controls.get('OpenWorkbook').addEventListener('click', () => input.click());
    // 終了: the page closes where the browser lets a page close itself; elsewhere it goes
    // back to how it opened.
    controls.get('Command1').addEventListener('click', () => {
      window.close();
      setTimeout(() => {
        if (!window.closed) restart();
      }, 50);
    });
    for (const [name, { canvas }] of surfaces) listenOnSurface(name, canvas);
    window.addEventListener('resize', fit);
    window.matchMedia?.('print').addEventListener?.('change', (event) => {
      if (event.matches && printSheet.childElementCount === 0) preparePrint(shownSurfaces());
    });
    window.addEventListener('beforeprint', () => {
      if (printSheet.childElementCount === 0) preparePrint(shownSurfaces());
    });
    window.addEventListener('afterprint', () => printSheet.replaceChildren());
  };

  const restart = () => {
    layout = answer(module._hakohige_start());
    controls.get('HintNote').hidden = true;
    for (const radio of form1.querySelectorAll('input[name=Option1]')) radio.checked = false;
    form1.querySelector('input[name=Option1]').checked = true;
    if (dialog.open) dialog.close();
    closeMenu();
    apply(answer(module._hakohige_state()));
    controls.get('Command2').focus();
  };

  // The page's hooks for its tests and its benchmark: the state as the C++ half gave it, and
  // the same pictures as vectors and as PNG.
  const hooks = {
    state: () => state,
    layout: () => layout,
    svg: (name) => svgOf(name),
    png: async (name, zoom) => new Uint8Array(await (await pngOf(name, zoom)).arrayBuffer()),
    preparePrint: (names) => preparePrint(names ?? shownSurfaces()),
    copy: (name) => copy(name),
    memoryBytes: () => module.HEAPU8.buffer.byteLength,
  };

  createHakohige({ offerDownload }).then((instance) => {
    module = instance;
    layout = answer(module._hakohige_start());
    build();
    listen();
    fit();
    apply(answer(module._hakohige_state()));
    controls.get('Command2').focus();
    window.hakohige = hooks;
    document.documentElement.dataset.ready = 'true';
    performance.mark('hakohige-ready');
  });
})();
