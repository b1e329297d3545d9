// The page's script against its contract with the C++ half (web/page_contract.md): every key
// of the layout, the state and a control that a part of the script reads is in the contract's
// list and marked as read by the page, so that a key the script starts to read, or one the
// C++ half drops, is written down there. The native test (form1_page_test.cpp) holds the C++
// half's side to the same list.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { scriptParts } from '../../web/script_parts.mjs';

const web = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'web');

// The contract's rows: key -> its unit and who reads it.
const contract = new Map();
for (const line of readFileSync(join(web, 'page_contract.md'), 'utf8').split('\n')) {
  const row = /^\| `([^`]+)` \| ([^|]*) \| ([^|]*) \|/.exec(line);
  if (row) contract.set(row[1], { unit: row[2].trim(), reader: row[3].trim() });
}

// A path the script reads stands for the key of the contract it names, or begins with where
// what follows is the value's own (a text's length, an array's filter), the key of an array
// taking its "[]": `layout.controls.filter` reads `layout.controls[]`, `state.disabled.includes`
// reads `state.disabled`. An object's members are keys of their own: `layout.texts.other` is
// none.
const keyOf = (path) => {
  const names = path.split('.');
  for (let length = names.length; length > 1; --length) {
    const key = names.slice(0, length).join('.');
    const whole = length === names.length;
    if (contract.has(`${key}[]`)) return `${key}[]`;
    if (contract.has(key) && (whole || contract.get(key).unit !== '')) return key;
  }
  return null;
};

test('every key the script reads is in the contract, as read by the page', () => {
  const faults = [];
  let read = 0;
  for (const part of scriptParts) {
    const code = readFileSync(join(web, 'page', part), 'utf8').replace(/^\s*\/\/.*$/gm, '');
    for (const [path] of code.matchAll(/\b(?:layout|state|control)(?:\.[A-Za-z_]\w*)+/g)) {
      ++read;
      const key = keyOf(path);
      if (!key) faults.push(`${part} reads ${path}, which the contract does not list`);
      else if (contract.get(key).reader !== 'page') faults.push(`${part} reads ${key}, which the contract says the tests alone read`);
    }
  }
  assert.ok(read > 50, `the parts read ${read} keys`);
  assert.deepEqual(faults, []);
});

test('the contract says who reads each key', () => {
  assert.ok(contract.size > 100);
  for (const [key, { reader }] of contract) assert.ok(['page', 'tests'].includes(reader), `${key}: ${reader}`);
});
