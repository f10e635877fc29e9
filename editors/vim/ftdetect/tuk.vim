" Files ending in .tuk are tuk configuration texts.
autocmd BufRead,BufNewFile *.tuk setfiletype tuk
