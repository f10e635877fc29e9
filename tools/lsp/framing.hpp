#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tuk::lsp {

// Cuts the byte stream of the protocol into message bodies. Each message is a header, lines of
// "Name: value" ended by "\r\n" and closed by an empty line, then a body of exactly as many bytes
// as its Content-Length field says. Header names are matched without regard to case; fields other
// than Content-Length are ignored. Line endings ("\r" and "\n") before a header are skipped, for
// clients that end a body with a newline.
//
// A stream cannot be read again from a known place once a header is broken, since the length of
// what follows is unknown: a malformed header (no Content-Length, or two; a length that is not
// decimal digits; a line that is not a field; no empty line within kMaxHeader bytes) is reported,
// and reading resumes at the next "Content-Length" after its start, which skips the body that
// belonged to it. A body longer than the limit is reported and its bytes are counted off as they
// come, never held: the stream stays in step and memory stays bounded.
class MessageReader {
 public:
  static constexpr std::size_t kMaxHeader = 8192;

  explicit MessageReader(std::size_t maxBody) : maxBody_(maxBody) {}

  // What next() found.
  struct Event {
    enum Kind { None, Body, BadHeader, TooLarge } kind = None;
    std::string body;        // Body: the message's body
    std::string problem;     // BadHeader: what is wrong with the header
    std::size_t length = 0;  // TooLarge: the length the header gave
  };

  void append(std::string_view bytes);

  // The next message, or problem, that the bytes appended so far hold; None when more are needed.
  Event next();

 private:
  enum class State { Header, Body, Skip, Resync };

  Event header();
  // Drops the bytes before pos_ once they are many, so that appending stays linear, and the
  // buffer's room once it is mostly empty and over kKeptRoom.
  void compact();

  // The most room the buffer keeps while it holds little: enough for any usual message.
  static constexpr std::size_t kKeptRoom = std::size_t(1) << 20;

  std::size_t maxBody_;
  std::string buffer_;
  std::size_t pos_ = 0;  // where the unread bytes of buffer_ start
  State state_ = State::Header;
  std::size_t remaining_ = 0;  // Body: bytes the body needs; Skip: bytes left to drop
};

}  // namespace tuk::lsp
