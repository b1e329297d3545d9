// The page's script from its parts in web/page/. Each part is an ES module: it imports what it
// uses from earlier parts (`import { a, b } from './part.js';`) and exports what later ones use
// (`export const a = ...`). The page is one file that works opened from a disk, where a
// browser loads no modules, so the parts are joined in their order into one closure, their
// imports dropped and their exports kept as plain declarations. Since the closure would let
// any part reach any other's names, the parts are first held to what modules would allow:
// each name of another part that a part uses is imported, from an earlier part that exports
// it; nothing is imported that is not used, exported that no part imports, or declared at the
// top of two parts. The reading of the parts is the little this takes of JavaScript (comments,
// strings, templates and regular expressions skipped, properties and object keys told from
// names), not a parser's.

// Their order: each imports only from those before it.
export const scriptParts = ['bridge.js', 'type.js', 'controls.js', 'canvas_place.js', 'painting.js', 'fit.js',
  'accessible.js', 'show.js', 'files.js', 'exports.js', 'menu.js', 'lesson.js', 'warm.js', 'offline.js', 'start.js'];

const importPattern = /^import\s*\{([^}]*)\}\s*from\s*'\.\/([\w.-]+)';[ \t]*\n?/gm;
const declarationPattern = /^(export\s+)?(?:const|let|var|function\*?|class|async\s+function)\s+([A-Za-z_$][\w$]*)/gm;

// The identifiers a part's code names, in order, each with whether it stands as a name of its
// own: not a property after a dot, not an object's key before a colon.
const identifiers = (code) => {
  const found = [];
  let at = 0;
  let last = ''; // the last significant character or word, which tells a regular expression from a division
  const regexAfter = /^(?:[(,=:[!&|?{};+\-*%<>~^]|return|typeof|case|of|in|=>)$/;
  const skipString = (quote) => {
    for (++at; at < code.length && code[at] !== quote; ++at) if (code[at] === '\\') ++at;
    ++at;
  };
  const scan = (endAtBrace) => {
    let depth = 0;
    while (at < code.length) {
      const c = code[at];
      if (c === '/' && code[at + 1] === '/') {
        at = code.indexOf('\n', at);
        if (at < 0) at = code.length;
      } else if (c === '/' && code[at + 1] === '*') {
        at = code.indexOf('*/', at + 2) + 2;
      } else if (c === '\'' || c === '"') {
        skipString(c);
        last = 'string';
      } else if (c === '`') {
        for (++at; at < code.length && code[at] !== '`'; ++at) {
          if (code[at] === '\\') ++at;
          else if (code[at] === '$' && code[at + 1] === '{') {
            at += 2;
            last = '{';
            scan(true);
            --at; // on the brace that ended the expression, which the loop steps over
          }
        }
        ++at;
        last = 'string';
      } else if (c === '/' && regexAfter.test(last)) {
        let inClass = false;
        for (++at; at < code.length && (code[at] !== '/' || inClass); ++at) {
          if (code[at] === '\\') ++at;
          else if (code[at] === '[') inClass = true;
          else if (code[at] === ']') inClass = false;
        }
        for (++at; /[a-z]/.test(code[at] ?? ''); ++at);
        last = 'regex';
      } else if (/[A-Za-z_$]/.test(c)) {
        const word = /^[\w$]+/.exec(code.slice(at))[0];
        const before = code.slice(0, at).trimEnd();
        const after = code.slice(at + word.length).trimStart();
        const property = before.endsWith('.') && !before.endsWith('...');
        const key = after.startsWith(':') && !after.startsWith('::');
        found.push({ word, name: !property && !key, at });
        at += word.length;
        last = word;
      } else if (/\s/.test(c)) {
        ++at;
      } else {
        if (c === '{') ++depth;
        if (c === '}') {
          if (endAtBrace && depth === 0) {
            ++at;
            return;
          }
          --depth;
        }
        last = c === '=' && code[at + 1] === '>' ? '=>' : c;
        at += last.length;
      }
    }
  };
  scan(false);
  return found;
};

// The names a part declares anywhere, at its top or inside: variables, functions, classes,
// parameters and destructured names, which stand for themselves there and not for another
// part's.
const declaredIn = (text) => {
  const code = text.replace(/\/\*[\s\S]*?\*\//g, '').replace(/(^|[^:\\])\/\/.*$/gm, '$1');
  const names = new Set();
  for (const [, , name] of code.matchAll(/\b(const|let|var|function\*?|class)\s+([A-Za-z_$][\w$]*)/g)) names.add(name);
  for (const [, pattern] of code.matchAll(/\b(?:const|let|var)\s*[{[]([^=]*?)[}\]]\s*(?:=|of\b)/g)) {
    for (const [name] of pattern.matchAll(/[A-Za-z_$][\w$]*/g)) names.add(name);
  }
  for (const [, list] of code.matchAll(/\(([^()]*)\)\s*=>/g)) {
    for (const [name] of list.replace(/=[^,]*/g, '').matchAll(/[A-Za-z_$][\w$]*/g)) names.add(name);
  }
  for (const [, name] of code.matchAll(/([A-Za-z_$][\w$]*)\s*=>/g)) names.add(name);
  return names;
};

const readPart = ({ name, text }) => {
  const imports = [];
  for (const [, list, from] of text.matchAll(importPattern)) {
    for (const imported of list.split(',').map((n) => n.trim()).filter(Boolean)) imports.push({ name: imported, from });
  }
  const code = text.replace(importPattern, '');
  const top = [];
  const exported = [];
  for (const [, isExported, declared] of code.matchAll(declarationPattern)) {
    top.push(declared);
    if (isExported) exported.push(declared);
  }
  return { name, text, code, imports, top, exported, declared: declaredIn(code), uses: identifiers(code) };
};

// Every way the parts fall short of modules, each a sentence; none where they are whole.
export const partFaults = (parts) => {
  const read = parts.map(readPart);
  const faults = [];
  const owner = new Map(); // a top-level name -> the part that declares it
  for (const part of read) {
    for (const other of [/^\s*import\b(?!\s*\{[^}]*\}\s*from\s*'\.\/)/m, /^\s*export\s*(?:\{|default\b|\*)/m]) {
      if (other.test(part.code)) faults.push(`${part.name}: imports and exports are of the form "import { a } from './part.js'" and "export const a"`);
    }
    for (const name of part.top) {
      if (owner.has(name)) faults.push(`${part.name} and ${owner.get(name)} both declare ${name}`);
      else owner.set(name, part.name);
    }
  }
  const imported = new Set();
  read.forEach((part, index) => {
    const earlier = new Map(read.slice(0, index).map((p) => [p.name, p]));
    const importedHere = new Set();
    for (const { name, from } of part.imports) {
      const source = read.find((p) => p.name === from);
      if (!source) faults.push(`${part.name} imports ${name} from ${from}, which is not a part`);
      else if (!earlier.has(from)) faults.push(`${part.name} imports ${name} from ${from}, which comes after it`);
      else if (!source.exported.includes(name)) faults.push(`${part.name} imports ${name}, which ${from} does not export`);
      importedHere.add(name);
      imported.add(`${from}:${name}`);
    }
    const used = new Set(part.uses.filter((use) => use.name).map((use) => use.word));
    for (const name of importedHere) {
      if (!used.has(name)) faults.push(`${part.name} imports ${name} and does not use it`);
    }
    for (const name of used) {
      const from = owner.get(name);
      if (from && from !== part.name && !importedHere.has(name) && !part.declared.has(name)) {
        faults.push(`${part.name} uses ${name} of ${from} without importing it`);
      }
    }
  });
  for (const part of read) {
    for (const name of part.exported) {
      if (!imported.has(`${part.name}:${name}`)) faults.push(`${part.name} exports ${name}, which no part imports`);
    }
  }
  return faults;
};

// The parts as one closure's body, in their order: the imports dropped, the exports plain.
export const joinedScript = (parts) =>
  parts.map(({ text }) => text.replace(importPattern, '').replace(/^export\s+/gm, '')).join('\n');
