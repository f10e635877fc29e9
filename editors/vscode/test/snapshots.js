#!/usr/bin/env node
// Snapshot test of the TextMate grammar, tokenised the way the editor does it: vscode-textmate
// on the Oniguruma engine, one line at a time, each line starting from the rule stack that the
// line before it left.
//
// Inputs: the repository's examples/*.tuk, whose snapshots are test/snapshots/NAME.tuk.snap, and
// test/cases/*.tuk, whose snapshots sit next to them as NAME.tuk.snap. A snapshot holds, for
// each source line, the line itself behind `>`, then one `#` line per token: carets under the
// token's columns (UTF-16 units, as the editor counts them) and its scopes, the root scope left
// out. Blank tokens that carry no scope but the root are left out as well.
//
//   node test/snapshots.js            compare; exit 1 on any difference, showing it
//   node test/snapshots.js --update   write every snapshot anew (and drop those of inputs gone)
'use strict';

const fs = require('fs');
const path = require('path');

const extensionDir = path.resolve(__dirname, '..');
const examplesDir = path.resolve(extensionDir, '..', '..', 'examples');
const casesDir = path.join(__dirname, 'cases');
const snapshotsDir = path.join(__dirname, 'snapshots');
const SNAP = '.snap';

function fail(message) {
  console.error(`snapshots: ${message}`);
  process.exit(1);
}

let vsctm;
let oniguruma;
try {
  vsctm = require('vscode-textmate');
  oniguruma = require('vscode-oniguruma');
} catch (e) {
  fail(`cannot load vscode-textmate and vscode-oniguruma (${e.message.split('\n')[0]}); ` +
    'install them with `npm ci` in editors/vscode, or scripts/editor-deps from the repository');
}

// The grammar and the language configuration are found through the manifest, as the editor
// finds them: a wrong path or scope name there fails here.
function loadManifest() {
  const manifest = JSON.parse(fs.readFileSync(path.join(extensionDir, 'package.json'), 'utf8'));
  const grammar = manifest.contributes.grammars.find((g) => g.language === 'tuk');
  const language = manifest.contributes.languages.find((l) => l.id === 'tuk');
  if (!grammar || !language) fail('package.json contributes no grammar or language "tuk"');
  JSON.parse(fs.readFileSync(path.join(extensionDir, language.configuration), 'utf8'));
  return { scopeName: grammar.scopeName, grammarPath: path.join(extensionDir, grammar.path) };
}

async function loadGrammar({ scopeName, grammarPath }) {
  const wasm = fs.readFileSync(require.resolve('vscode-oniguruma/release/onig.wasm'));
  await oniguruma.loadWASM(wasm.buffer.slice(wasm.byteOffset, wasm.byteOffset + wasm.byteLength));
  const registry = new vsctm.Registry({
    onigLib: Promise.resolve({
      createOnigScanner: (sources) => new oniguruma.OnigScanner(sources),
      createOnigString: (text) => new oniguruma.OnigString(text),
    }),
    loadGrammar: async (name) => {
      if (name !== scopeName) return null;
      return vsctm.parseRawGrammar(fs.readFileSync(grammarPath, 'utf8'), grammarPath);
    },
  });
  const grammar = await registry.loadGrammar(scopeName);
  if (!grammar) fail(`the grammar ${scopeName} did not load from ${grammarPath}`);
  return grammar;
}

// The editor's lines: split at \r\n, \r or \n, with no line after a final line break.
function splitLines(text) {
  const lines = text.split(/\r\n|\r|\n/);
  if (lines.length > 1 && lines[lines.length - 1] === '') lines.pop();
  return lines;
}

function render(grammar, text, rootScope) {
  const out = [];
  let ruleStack = vsctm.INITIAL;
  for (const line of splitLines(text)) {
    const result = grammar.tokenizeLine(line, ruleStack);
    ruleStack = result.ruleStack;
    out.push(`>${line}`);
    for (const token of result.tokens) {
      const end = Math.min(token.endIndex, line.length);
      if (end <= token.startIndex) continue;
      const scopes = token.scopes.filter((s, i) => !(i === 0 && s === rootScope));
      if (scopes.length === 0 && line.slice(token.startIndex, end).trim() === '') continue;
      const carets = `#${' '.repeat(token.startIndex)}${'^'.repeat(end - token.startIndex)}`;
      out.push(scopes.length ? `${carets} ${scopes.join(' ')}` : carets);
    }
  }
  return out.join('\n') + '\n';
}

function tukFiles(dir) {
  if (!fs.existsSync(dir)) return [];
  return fs.readdirSync(dir).filter((f) => f.endsWith('.tuk')).sort();
}

function inputs() {
  const list = [];
  for (const f of tukFiles(examplesDir)) {
    list.push({ input: path.join(examplesDir, f), snapshot: path.join(snapshotsDir, f + SNAP) });
  }
  for (const f of tukFiles(casesDir)) {
    list.push({ input: path.join(casesDir, f), snapshot: path.join(casesDir, f + SNAP) });
  }
  return list;
}

// Snapshots whose input is gone: in the snapshot folder, and beside the cases.
function orphans(list) {
  const wanted = new Set(list.map((i) => i.snapshot));
  const found = [];
  for (const dir of [snapshotsDir, casesDir]) {
    if (!fs.existsSync(dir)) continue;
    for (const f of fs.readdirSync(dir)) {
      const p = path.join(dir, f);
      if (f.endsWith(SNAP) && !wanted.has(p)) found.push(p);
    }
  }
  return found;
}

// A line diff (longest common subsequence) shown as hunks with two lines of context.
function diff(expected, actual) {
  const a = expected.split('\n');
  const b = actual.split('\n');
  const n = a.length;
  const m = b.length;
  const lcs = Array.from({ length: n + 1 }, () => new Int32Array(m + 1));
  for (let i = n - 1; i >= 0; i--) {
    for (let j = m - 1; j >= 0; j--) {
      lcs[i][j] = a[i] === b[j] ? lcs[i + 1][j + 1] + 1 : Math.max(lcs[i + 1][j], lcs[i][j + 1]);
    }
  }
  const ops = [];
  let i = 0;
  let j = 0;
  while (i < n || j < m) {
    if (i < n && j < m && a[i] === b[j]) {
      ops.push({ kind: ' ', text: a[i], line: i + 1 });
      i++;
      j++;
    } else if (i < n && (j === m || lcs[i + 1][j] >= lcs[i][j + 1])) {
      ops.push({ kind: '-', text: a[i], line: i + 1 });
      i++;
    } else {
      ops.push({ kind: '+', text: b[j], line: i + 1 });
      j++;
    }
  }
  const context = 2;
  const shown = new Array(ops.length).fill(false);
  ops.forEach((op, k) => {
    if (op.kind === ' ') return;
    for (let c = Math.max(0, k - context); c <= Math.min(ops.length - 1, k + context); c++) shown[c] = true;
  });
  const lines = [];
  ops.forEach((op, k) => {
    if (!shown[k]) return;
    if (k === 0 || !shown[k - 1]) lines.push(`@@ snapshot line ${op.line}`);
    lines.push(`${op.kind} ${op.text}`);
  });
  return lines.join('\n');
}

async function main() {
  const update = process.argv.includes('--update');
  const unknown = process.argv.slice(2).filter((a) => a !== '--update');
  if (unknown.length) fail(`unknown argument ${unknown[0]} (only --update)`);

  const manifest = loadManifest();
  const grammar = await loadGrammar(manifest);
  const list = inputs();
  if (!list.some((i) => i.input.startsWith(examplesDir + path.sep))) fail(`no .tuk file in ${examplesDir}`);
  if (!list.some((i) => i.input.startsWith(casesDir + path.sep))) fail(`no .tuk file in ${casesDir}`);

  let passed = 0;
  let failed = 0;
  for (const { input, snapshot } of list) {
    const actual = render(grammar, fs.readFileSync(input, 'utf8'), manifest.scopeName);
    const name = path.relative(extensionDir, snapshot);
    if (update) {
      fs.mkdirSync(path.dirname(snapshot), { recursive: true });
      const old = fs.existsSync(snapshot) ? fs.readFileSync(snapshot, 'utf8') : null;
      if (old !== actual) {
        fs.writeFileSync(snapshot, actual);
        console.log(`${old === null ? 'wrote' : 'updated'} ${name}`);
      }
      passed++;
      continue;
    }
    if (!fs.existsSync(snapshot)) {
      console.error(`FAIL ${name}: no snapshot of ${input} (run with --update to write it)`);
      failed++;
      continue;
    }
    const expected = fs.readFileSync(snapshot, 'utf8');
    if (expected === actual) {
      passed++;
    } else {
      console.error(`FAIL ${name}: the tokens of ${input} differ (- snapshot, + now)`);
      console.error(diff(expected, actual));
      failed++;
    }
  }
  for (const orphan of orphans(list)) {
    const name = path.relative(extensionDir, orphan);
    if (update) {
      fs.unlinkSync(orphan);
      console.log(`removed ${name}, whose input is gone`);
    } else {
      console.error(`FAIL ${name}: its input is gone (run with --update to remove it)`);
      failed++;
    }
  }
  console.log(`snapshots: ${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main().catch((e) => fail(e.stack || String(e)));
