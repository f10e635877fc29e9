" Settings for tuk configuration texts: comments, and gq formatting through "tuk fmt -".

if exists('b:did_ftplugin')
  finish
endif
let b:did_ftplugin = 1

setlocal commentstring=#\ %s
setlocal comments=s1:/*,mb:*,ex:*/,://,:#
setlocal formatoptions-=t formatoptions+=croql
" gq runs the lines through 'formatprg', by way of tuk#Format(), which leaves them as they are
" when they do not parse.
setlocal formatprg=tuk\ fmt\ -
setlocal formatexpr=tuk#Format()

let b:undo_ftplugin = 'setlocal commentstring< comments< formatoptions< formatprg< formatexpr<'
