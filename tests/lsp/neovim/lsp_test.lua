-- Drives tuk lsp from Neovim's own client, headless: a broken file gets its diagnostic with
-- its help and note shown, a messy file is formatted as tuk fmt formats it, the outline lists
-- the entries, and a file with a schema gets its problems, completion and hover from it.
-- Run as: TUK=path/to/tuk nvim --headless --clean -c 'luafile lsp_test.lua' (from this folder's
-- parent's parent's parent, the repository's root). Exits 1 with a message on the first failure.

local tuk = os.getenv('TUK')
local here = 'tests/lsp/neovim/'

local fail, expect = dofile('tests/editor/checks.lua')('neovim lsp test')

-- Opens a copy of a file in a buffer of its own, with a client of tuk lsp attached; with, copies
-- of the files it names beside it.
local function open(name, with)
  local folder = vim.fn.tempname()
  vim.fn.mkdir(folder, 'p')
  for _, file in ipairs(with or {}) do
    vim.fn.writefile(vim.fn.readfile(here .. file, 'b'), folder .. '/' .. file, 'b')
  end
  local copy = folder .. '/' .. name
  vim.fn.writefile(vim.fn.readfile(here .. name, 'b'), copy, 'b')
  vim.cmd('edit ' .. copy)
  local buffer = vim.api.nvim_get_current_buf()
  local client = vim.lsp.start_client({
    name = 'tuk',
    cmd = { tuk, 'lsp' },
    root_dir = vim.fn.getcwd(),
  })
  if not client then fail('the client did not start') end
  vim.lsp.buf_attach_client(buffer, client)
  if not vim.wait(5000, function()
    local c = vim.lsp.get_client_by_id(client)
    return c ~= nil and c.initialized
  end) then
    fail('the server did not initialize')
  end
  return buffer, client
end

local function run()
  -- The diagnostic of a broken file, at the comma, with its notes as related information.
  local broken = open('broken.tuk')
  if not vim.wait(5000, function() return #vim.diagnostic.get(broken) > 0 end) then
    fail('no diagnostic for broken.tuk')
  end
  local d = vim.diagnostic.get(broken)[1]
  expect('diagnostic place', { d.lnum, d.col, d.end_lnum, d.end_col }, { 1, 11, 1, 12 })
  -- The help and the first note stand in the message itself, which is what Neovim shows: in the
  -- virtual text at the end of the line, its lines joined.
  local help = 'help: entries are not separated by commas: remove this "," (line 2, column 12)'
  local note = 'note: expected a key, a string or the end of the text; found "," (line 2, column 12)'
  expect('diagnostic message', d.message, 'syntax error\n' .. help .. '\n' .. note)
  local shown = {}
  for _, n in pairs(vim.diagnostic.get_namespaces()) do
    local virt = n.user_data and n.user_data.virt_text_ns
    for _, mark in ipairs(virt and vim.api.nvim_buf_get_extmarks(broken, virt, 0, -1,
      { details = true }) or {}) do
      for _, chunk in ipairs(mark[4].virt_text or {}) do table.insert(shown, chunk[1]) end
    end
  end
  expect('virtual text', table.concat(shown):match('remove this ","') ~= nil, true)
  expect('diagnostic severity', d.severity, vim.diagnostic.severity.ERROR)
  local related = {}
  for _, r in ipairs(d.user_data.lsp.relatedInformation or {}) do
    table.insert(related, r.message)
  end
  expect('diagnostic notes', related, {
    'expected a key, a string or the end of the text; found ","',
    'help: entries are not separated by commas: remove this ","',
  })

  -- Fixing the text clears it.
  vim.api.nvim_buf_set_lines(broken, 1, 2, false, { 'port = 8080' })
  if not vim.wait(5000, function() return #vim.diagnostic.get(broken) == 0 end) then
    fail('the diagnostic stayed after the fix')
  end

  -- Formatting gives what tuk fmt gives.
  local messy = open('messy.tuk')
  vim.lsp.buf.formatting_sync(nil, 5000)
  local want = vim.fn.systemlist({ tuk, 'fmt', here .. 'messy.tuk' })
  expect('formatted buffer', vim.api.nvim_buf_get_lines(messy, 0, -1, false), want)

  -- The outline: blocks and their keys, nested.
  local answers = vim.lsp.buf_request_sync(messy, 'textDocument/documentSymbol',
    { textDocument = vim.lsp.util.make_text_document_params(messy) }, 5000)
  local outline = {}
  for _, answer in pairs(answers or {}) do
    local function walk(symbols, depth)
      for _, s in ipairs(symbols or {}) do
        table.insert(outline, string.rep('  ', depth) .. s.name)
        walk(s.children, depth + 1)
      end
    end
    walk(answer.result, 0)
  end
  expect('outline', outline, { 'service "web"', '  port', '  hosts', '  tls', '    cert', 'level' })

  -- A file with a schema: the port out of its range is a problem of the schema.
  local app = open('app.tuk', { 'app.schema.tuk' })
  if not vim.wait(5000, function() return #vim.diagnostic.get(app) > 0 end) then
    fail('no diagnostic for app.tuk')
  end
  local problem = vim.diagnostic.get(app)[1]
  expect('schema problem place', { problem.lnum, problem.col, problem.end_col }, { 2, 2, 6 })
  expect('schema problem path', problem.message:match('^[^:]*'), 'service.web.port')

  -- Completion on the empty line of the block: the keys of a service not given yet, and after
  -- "mode = ", its values, the default first.
  local function complete(line, character)
    local params = vim.lsp.util.make_text_document_params(app)
    local answers = vim.lsp.buf_request_sync(app, 'textDocument/completion',
      { textDocument = params, position = { line = line, character = character } }, 5000)
    local items = {}
    for _, answer in pairs(answers or {}) do
      local list = answer.result and answer.result.items or {}
      table.sort(list, function(a, b) return a.sortText < b.sortText end)
      for _, item in ipairs(list) do
        table.insert(items, item.label .. ': ' .. (item.detail or ''))
      end
    end
    return items
  end
  expect('completed keys', complete(3, 2), { 'mode: string' })
  vim.api.nvim_buf_set_lines(app, 3, 4, false, { '  mode = ' })
  expect('completed values', complete(3, 9), { '"dev": default', '"prod": string' })

  -- Hover over the port shows the schema's doc and range beside its path.
  vim.api.nvim_buf_set_lines(app, 3, 4, false, { '  mode = "prod"' })
  local hover = vim.lsp.buf_request_sync(app, 'textDocument/hover', {
    textDocument = vim.lsp.util.make_text_document_params(app),
    position = { line = 2, character = 3 },
  }, 5000)
  local shown = ''
  for _, answer in pairs(hover or {}) do
    shown = answer.result and answer.result.contents.value or shown
  end
  expect('hover', shown, '`service.web.port`: integer\n\n---\n\n`integer 1..65535`, required\n\n'
    .. 'The TCP port it listens on.')
end

-- A fault of the script itself fails the test as an unmet expectation does.
local ok, err = pcall(run)
if not ok then fail(tostring(err)) end
vim.cmd('qa!')
