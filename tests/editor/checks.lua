-- The failure and comparison of the headless Neovim tests, which run from the repository's root:
--   local fail, expect = dofile('tests/editor/checks.lua')('NAME')
-- fail writes "NAME: MESSAGE" to standard error and quits Neovim with status 1; expect fails
-- when what it got differs from what it wants, naming both.
return function(name)
  local function fail(message)
    io.stderr:write(name .. ': ' .. message .. '\n')
    vim.cmd('cquit 1')
  end

  local function expect(what, got, want)
    if vim.inspect(got) ~= vim.inspect(want) then
      fail(what .. ': got ' .. vim.inspect(got) .. ', want ' .. vim.inspect(want))
    end
  end

  return fail, expect
end
