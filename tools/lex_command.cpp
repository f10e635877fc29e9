/*
 * Reads one file and writes its tokens to standard output as text, gathered in a buffer that goes
 * out in chunks. The lexer's error is looked at only after the loop, so the tokens read before it
 * are still printed.
 */
#include <string>

#include "commands.hpp"
#include "error_report.hpp"
#include "input.hpp"
#include "output.hpp"
#include "tuk/lexer.hpp"

namespace tuk::cli {

namespace {

void appendToken(std::string& out, int code, const tukSymType& v) {
  out += std::to_string(code);
  out += ' ';
  out += tukTokenName(code);
  const std::size_t end = out.size();
  out += ' ';
  // A token without a value drops the space just added, so its line ends right after the name.
  if (!AppendTokenValue(out, code, v)) out.resize(end);
  out += '\n';
}

// Prints the token stream of a file, one code a line, through the final 0.
int lex(const Arguments& args) {
  const std::string_view file = args.operands[0];
  const auto text = readInput(file);
  if (!text) return kTrouble;
  tukLex lexer(*text);
  std::string out;
  for (;;) {
    tukSymType v;
    const int code = lexer.Lex(&v);
    appendToken(out, code, v);
    // Writes out at 65536 bytes, which bounds the buffer for a long file, and at code 0 for the
    // rest.
    if (out.size() >= (1 << 16) || code == 0) {
      put(stdout, out);
      out.clear();
    }
    if (code == 0) break;
  }
  if (lexer.err) {
    reportMessage(file, *lexer.err);
    return kFailed;
  }
  return kOk;
}

}  // namespace

const Command kLexCommand{
    .syntax = oneFileSyntax(
        "lex",
        "Prints the tokens of FILE, one a line: its code, its name and, for a token that has\n"
        "one, its value; the last line is \"0 EOF\". When FILE does not lex, prints the error\n"
        "on standard error, exit status 1.\n"),
    .run = lex,
};

}  // namespace tuk::cli
