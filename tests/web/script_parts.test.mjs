// The check that holds the page's script parts to what ES modules would allow before they are
// joined into one closure (web/script_parts.mjs): each row a few parts and the faults it
// finds; and the page's own parts, which have none.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { joinedScript, partFaults, scriptParts } from '../../web/script_parts.mjs';

const partsDir = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'web', 'page');
const parts = (texts) => Object.entries(texts).map(([name, text]) => ({ name, text }));
const first = `// The first part.
export const layout = {};
export let state = null;
export const keep = (next) => {
  state = next;
};
`;

test('the check finds each way a part reaches past its imports', () => {
  const rows = [
    {
      what: 'names imported from an earlier part',
      parts: { 'a.js': first, 'b.js': "import { keep, layout, state } from './a.js';\nkeep(layout);\nstate.x = 1;\n" },
      faults: [],
    },
    {
      what: 'a name used without its import',
      parts: { 'a.js': first, 'b.js': "import { keep } from './a.js';\nkeep(state.controls);\n" },
      faults: ['b.js uses state of a.js without importing it'],
    },
    {
      what: 'a name used in a template, a property and a key are told apart',
      parts: {
        'a.js': first,
        'b.js': "import { keep } from './a.js';\nconst other = { layout: 1 };\nkeep(`${other.layout} ${state}`);\n",
      },
      faults: ['b.js uses state of a.js without importing it'],
    },
    {
      what: 'a name of its own that shadows another part\'s',
      parts: { 'a.js': first, 'b.js': "import { keep } from './a.js';\nkeep([1].map((state) => state + 1));\n" },
      faults: [],
    },
    {
      what: 'an export no part imports',
      parts: { 'a.js': first, 'b.js': "import { keep, state } from './a.js';\nkeep(state);\n" },
      faults: ['a.js exports layout, which no part imports'],
      exports: true,
    },
    {
      what: 'an import from a later part',
      parts: { 'b.js': "import { keep, layout } from './a.js';\nkeep(layout);\n", 'a.js': first },
      faults: ['b.js imports keep from a.js, which comes after it', 'b.js imports layout from a.js, which comes after it'],
    },
    {
      what: 'an import of a name not exported, and one not used',
      parts: { 'a.js': first + 'const hidden = 1;\n', 'b.js': "import { hidden, keep, layout } from './a.js';\nkeep(hidden);\n" },
      faults: ['b.js imports hidden, which a.js does not export', 'b.js imports layout and does not use it'],
    },
    {
      what: 'one name declared at the top of two parts',
      parts: { 'a.js': first, 'b.js': "import { keep, layout } from './a.js';\nconst state = 2;\nkeep(layout, state);\n" },
      faults: ['b.js and a.js both declare state'],
    },
    {
      what: 'another form of import',
      parts: { 'a.js': first, 'b.js': "import * as a from './a.js';\nimport { keep, layout } from './a.js';\nkeep(layout);\n" },
      faults: ['b.js: imports and exports are of the form "import { a } from \'./part.js\'" and "export const a"'],
    },
  ];
  // Outside their own row, the exports the row's few parts leave unused are no fault of it.
  const unused = (fault) => fault.endsWith('which no part imports');
  for (const row of rows) {
    const found = partFaults(parts(row.parts)).filter((fault) => row.exports || !unused(fault));
    assert.deepEqual(found.sort(), [...row.faults].sort(), row.what);
  }
});

test('the parts are joined in order with their imports dropped and their exports plain', () => {
  const joined = joinedScript(parts({ 'a.js': first, 'b.js': "import {\n  keep,\n  layout,\n} from './a.js';\nkeep(layout);\n" }));
  assert.ok(!/\bimport\b|\bexport\b/.test(joined), joined);
  assert.ok(joined.indexOf('const layout') < joined.indexOf('keep(layout)'), joined);
});

test("the page's own parts reach each other only through their imports", () => {
  const page = scriptParts.map((name) => ({ name, text: readFileSync(join(partsDir, name), 'utf8') }));
  assert.deepEqual(partFaults(page), []);
});
