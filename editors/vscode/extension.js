// Starts the tuk language server, `<tuk.server.path> lsp` speaking over its standard input and
// output, for documents of the language "tuk". The server starts anew when that setting changes
// or on the command "tuk: Restart the Language Server".
'use strict';

const vscode = require('vscode');
const { LanguageClient, TransportKind } = require('vscode-languageclient/node');

const SETTING = 'tuk.server.path';

let client;
let outputChannel;
// Starts and stops run one after the other, never overlapping.
let queue = Promise.resolve();

function serverCommand() {
  const configured = vscode.workspace.getConfiguration().get(SETTING);
  return typeof configured === 'string' && configured.trim() !== '' ? configured.trim() : 'tuk';
}

async function start() {
  const command = serverCommand();
  const serverOptions = { command, args: ['lsp'], transport: TransportKind.stdio };
  const clientOptions = {
    documentSelector: [{ language: 'tuk' }],
    outputChannel,
  };
  const next = new LanguageClient('tuk', 'tuk language server', serverOptions, clientOptions);
  client = next;
  try {
    await next.start();
  } catch (err) {
    if (client === next) client = undefined;
    const reason = err && err.message ? err.message : String(err);
    const choice = await vscode.window.showErrorMessage(
      `tuk: the language server "${command} lsp" did not start (${reason}). ` +
        `The setting ${SETTING} names the tuk command.`,
      'Open Settings');
    if (choice) await vscode.commands.executeCommand('workbench.action.openSettings', SETTING);
  }
}

async function stop() {
  const old = client;
  client = undefined;
  if (!old) return;
  try {
    await old.stop();
  } catch {
    // A server that never started or has died already has nothing left to stop.
  }
}

function enqueue(step) {
  queue = queue.then(step, step);
  return queue;
}

function activate(context) {
  outputChannel = vscode.window.createOutputChannel('tuk language server');
  context.subscriptions.push(
    outputChannel,
    vscode.commands.registerCommand('tuk.restartServer', () => enqueue(() => stop().then(start))),
    vscode.workspace.onDidChangeConfiguration((event) => {
      if (event.affectsConfiguration(SETTING)) enqueue(() => stop().then(start));
    }));
  return enqueue(start);
}

function deactivate() {
  return enqueue(stop);
}

module.exports = { activate, deactivate };
