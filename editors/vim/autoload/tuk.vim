" The 'formatexpr' of tuk buffers: formats the lines that gq covers with 'formatprg'. A plain
" filter would put the command's error report in place of lines that do not parse; this keeps
" them and shows the report.
function! tuk#Format() abort
  " Wrapping while typing, and a buffer with no 'formatprg', get Vim's own formatting.
  if mode() =~# '^[iR]' || empty(&formatprg)
    return 1
  endif
  let l:first = v:lnum
  let l:last = v:lnum + v:count - 1
  let l:lines = getline(l:first, l:last)
  " The empty item ends the last line with a newline, as in a file.
  let l:output = systemlist(&formatprg, l:lines + [''])
  if v:shell_error
    echohl ErrorMsg
    for l:line in l:output
      echomsg l:line
    endfor
    echohl None
    return 0
  endif
  if l:output ==# l:lines
    return 0
  endif
  " The lines in common are overwritten; the rest are added after the range or taken from it.
  call setline(l:first, l:output[: v:count - 1])
  if len(l:output) > v:count
    call append(l:last, l:output[v:count :])
  elseif len(l:output) < v:count
    silent execute (l:first + len(l:output)) . ',' . l:last . 'delete _'
  endif
  return 0
endfunction
