-- Checks the Vim files of editors/vim in headless Neovim: a .tuk file gets the filetype tuk, its
-- tokens the highlight groups they stand for, and gq formats through the tuk command (and keeps
-- a text that does not parse). Run from the repository's root, with the tuk command in TUK:
--   TUK=path/to/tuk nvim --headless --clean --cmd 'set rtp^=editors/vim' \
--     -c 'luafile tests/editor/vim/vim_test.lua'
-- Exits 1 with a message on the first failure.

local tuk = os.getenv('TUK')
local here = 'tests/editor/vim/'

local fail, expect = dofile('tests/editor/checks.lua')('vim files test')

-- The standard group that the syntax item at a place is drawn with. The standard groups are
-- unlinked first, so that synIDtrans stops at them and not at the colour scheme's choice.
local standard = { 'Boolean', 'Comment', 'Constant', 'Delimiter', 'Float', 'Identifier',
  'Keyword', 'Number', 'Operator', 'Special', 'SpecialChar', 'String' }
for _, group in ipairs(standard) do vim.cmd('highlight link ' .. group .. ' NONE') end
local function group_at(line, column)
  return vim.fn.synIDattr(vim.fn.synIDtrans(vim.fn.synID(line, column, 1)), 'name')
end

-- The groups of the columns of the first match of a pattern (taken literally, but for \zs and
-- \ze, which mark the token) in the buffer; a run of columns in one group is named once.
local function groups_of(pattern)
  for line, content in ipairs(vim.api.nvim_buf_get_lines(0, 0, -1, false)) do
    local match = vim.fn.matchstrpos(content, '\\V' .. pattern)
    if match[2] >= 0 then
      local groups = {}
      for column = match[2] + 1, match[3] do
        local group = group_at(line, column)
        if group ~= groups[#groups] then table.insert(groups, group) end
      end
      return table.concat(groups, ' ')
    end
  end
  fail('no ' .. vim.inspect(pattern) .. ' in the fixture')
end

-- Puts lines in a fresh .tuk buffer, which the filetype plugin then sets up.
local function buffer_with(lines)
  vim.cmd('enew')
  vim.cmd('file ' .. vim.fn.tempname() .. '.tuk')
  vim.cmd('filetype detect')
  vim.api.nvim_buf_set_lines(0, 0, -1, false, lines)
end

local function format(lines)
  return vim.fn.systemlist({ tuk, 'fmt', '-' }, lines)
end

local function run()
  vim.cmd('edit ' .. here .. 'highlight.tuk')
  expect('filetype', vim.bo.filetype, 'tuk')
  expect('commentstring', vim.bo.commentstring, '# %s')

  local cases = {
    { 'name', 'Identifier' },
    { '"any key"', 'Identifier' },
    { 'service', 'Keyword' },
    { '"eu"', 'Keyword' },
    { 'west', 'Keyword' },
    { 'west \\zs{', 'Delimiter' },
    { '"web ', 'String' },
    { '\\\\"', 'SpecialChar' },
    -- A quote inside ${...} does not end the string.
    { '${env("HOME") {a}}', 'Special' },
    { ' ok"', 'String' },
    { '8443', 'Number' },
    { '010', 'Number' },
    { '2.5', 'Float' },
    { '1e5', 'Float' },
    { '2.5E-3', 'Float' },
    { 'false', 'Boolean' },
    { 'null', 'Constant' },
    { 'name \\zs=', 'Operator' },
    { 'neg = \\zs-7', 'Operator Number' },
    { '["a",', 'Delimiter String Delimiter' },
    { '# a hash comment', 'Comment' },
    { '// a slash comment', 'Comment' },
    -- "/*/" does not close a block comment.
    { '/* a block comment /*/ still', 'Comment' },
    { 'in it */', 'Comment' },
    { '<<EOF', 'Delimiter' },
    { 'hello # not a comment', 'String' },
    -- The heredoc ends at its marker.
    { 'after', 'Identifier' },
    { 'true', 'Boolean' },
  }
  for _, case in ipairs(cases) do
    expect('groups of ' .. vim.inspect(case[1]), groups_of(case[1]), case[2])
  end

  -- gq runs the lines it covers through tuk fmt, found on PATH as the filetype plugin names it;
  -- the other lines stay. One range grows (entries split), one shrinks (blank lines capped).
  vim.env.PATH = vim.fn.fnamemodify(tuk, ':h') .. ':' .. vim.env.PATH
  local ranges = {
    { lines = { 'service "web" {', 'port=8080   debug=true', '    tls {cert = "x"}', '}' },
      first = 1, last = 4 },
    { lines = { '# top', 'a=1 b=2', '', '', '', 'c=3', '# end' }, first = 2, last = 6 },
  }
  for _, range in ipairs(ranges) do
    buffer_with(range.lines)
    local want = vim.list_slice(range.lines, 1, range.first - 1)
    vim.list_extend(want, format(vim.list_slice(range.lines, range.first, range.last)))
    vim.list_extend(want, vim.list_slice(range.lines, range.last + 1))
    if vim.inspect(want) == vim.inspect(range.lines) then fail('a range is formatted already') end
    vim.cmd(('normal! %dGgq%dG'):format(range.first, range.last))
    expect('formatted lines', vim.api.nvim_buf_get_lines(0, 0, -1, false), want)
  end

  -- A text that does not parse stays as it is, and the report is shown.
  local broken = { 'a=1,', 'b=2' }
  buffer_with(broken)
  vim.cmd('messages clear')
  vim.cmd('normal! gggqG')
  expect('lines that do not parse', vim.api.nvim_buf_get_lines(0, 0, -1, false), broken)
  if not vim.fn.execute('messages'):find('syntax error', 1, true) then
    fail('no report of the syntax error in the messages')
  end
end

-- A fault of the script itself fails the test as an unmet expectation does.
local ok, err = pcall(run)
if not ok then fail(tostring(err)) end
vim.cmd('qa!')
