" Highlighting for tuk configuration texts.

if exists('b:current_syntax')
  finish
endif

let s:cpo_save = &cpo
set cpo&vim

" Word characters: letters of any script, digits and "_". Keys may also hold "-" and ".".
syntax iskeyword @,48-57,_,192-255

" Comments: "#" and "//" to the end of the line, "/*" to the first "*/". Block comments do not
" nest, but the "*" of a "/*" inside one cannot start its closer.
syntax keyword tukTodo contained TODO FIXME XXX
syntax match tukComment /#.*$/ contains=tukTodo,@Spell
syntax match tukComment +//.*$+ contains=tukTodo,@Spell
syntax region tukComment start=+/\*+ skip=+/\*+ end=+\*/+ contains=tukTodo,@Spell

" Strings stand on one line and know three escapes. "${...}" is kept as written: braces nest
" in it, and a quote in it does not end the string.
syntax match tukEscape /\\[\\"n]/ contained
syntax region tukInterpolation matchgroup=tukInterpolationDelimiter start=/\${/ end=/}/ end=/$/
      \ contained contains=tukEscape,tukInterpolationBraces
syntax region tukInterpolationBraces start=/{/ end=/}/ end=/$/
      \ contained contains=tukEscape,tukInterpolationBraces
syntax region tukString start=/"/ end=/"/ end=/$/ contains=tukEscape,tukInterpolation

" Heredocs: the marker is the rest of the "<<" line; the body ends at the first line that starts
" with it, and the one character after that marker goes with it.
syntax region tukHeredoc matchgroup=tukHeredocMarker start=/<<\z(.\+\)$/ end=/^\z1.\=/

" Keys: a word or a quoted string before "=" (an assignment), or the keys before a "{" on one
" line (a section header). A word starts with an ASCII letter, "_" or any character beyond ASCII
" that is not white space. The patterns begin with a plain character, not a look-around: Vim
" tries a pattern at every column, and look-arounds there make long lines slow.
let s:word = '\%(\h\|[^\x01-\x7f\u0085\u00a0\u1680\u2000-\u200a\u2028\u2029\u202f\u205f\u3000]\)'
      \ . '\%(\k\|[.-]\)*'
let s:quoted = '"\%([^"\\]\|\\.\)*"'
let s:key = '\%(' . s:word . '\|' . s:quoted . '\)'
execute 'syntax match tukKey /' . s:word . '\ze\s*=/'
execute 'syntax match tukKey /' . s:quoted . '\ze\s*=/ contains=tukEscape,tukInterpolation'
execute 'syntax match tukSectionHeader /' . s:key . '\%(\s*' . s:key . '\)*\ze\s*{/'
      \ . ' transparent contains=tukSection'
execute 'syntax match tukSection /' . s:word . '/ contained'
syntax region tukSection start=/"/ end=/"/ contained contains=tukEscape,tukInterpolation

" Values. Of the items that match at one place the last defined wins, so true, false and null
" alone are never keys, and a float is not cut short into an integer. No word goes on after
" true, false or null.
syntax match tukNumber /\<\d\+/
syntax match tukFloat /\<\d\+\%(\.\d*\%([eE][+-]\=\d\+\)\=\|[eE][+-]\=\d\+\)/
syntax match tukBoolean /\<\%(true\|false\)\%(\k\|[.-]\)\@!/
syntax match tukNull /\<null\%(\k\|[.-]\)\@!/

syntax match tukOperator /-/
syntax match tukDelimiter /[{}\[\],]/
" The string right after "=" is a value, even where a "{" further on would make it a key.
syntax match tukOperator /=/ nextgroup=tukString skipwhite skipnl skipempty

" Heredocs and block comments span lines: read from the top.
syntax sync fromstart

highlight default link tukComment Comment
highlight default link tukTodo Todo
highlight default link tukString String
highlight default link tukEscape SpecialChar
highlight default link tukInterpolation Special
highlight default link tukInterpolationDelimiter Special
highlight default link tukInterpolationBraces tukInterpolation
highlight default link tukHeredoc String
highlight default link tukHeredocMarker Delimiter
highlight default link tukNumber Number
highlight default link tukFloat Float
highlight default link tukBoolean Boolean
highlight default link tukNull Constant
highlight default link tukOperator Operator
highlight default link tukDelimiter Delimiter
highlight default link tukKey Identifier
highlight default link tukSection Keyword

let b:current_syntax = 'tuk'

let &cpo = s:cpo_save
unlet s:cpo_save
