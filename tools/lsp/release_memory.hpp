#pragma once

namespace tuk::lsp {

// Hands the memory that the allocator holds free back to the system. glibc's malloc keeps what
// a large request freed (a parse's tokens, a reply's JSON) in its heap, where a server that
// then sits idle would hold it for good; elsewhere this does nothing.
void releaseFreeMemory();

}  // namespace tuk::lsp
