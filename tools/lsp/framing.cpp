/*
 * Splits a byte stream into messages with a small state machine. append() buffers bytes, and
 * next() moves through the states until it has an event or needs more bytes. A good header leads
 * to Body, or to Skip when the length is over the limit; a bad one leads to Resync, which looks
 * for the next length field and tries a header there. pos_, remaining_ and state_ carry the
 * progress between calls, so a message may arrive cut at any byte.
 */
#include "lsp/framing.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace tuk::lsp {

namespace {

constexpr std::string_view kLengthField = "content-length";
// The largest, 9999999999999999999, is below 2^64 (about 1.8 * 10^19), so the sum in parseHeader
// cannot overflow.
constexpr std::size_t kMaxDigits = 19;  // any count of 19 digits fits in 64 bits

char lower(char c) {
  return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool equalsLower(std::string_view s, std::string_view lowerCase) {
  return s.size() == lowerCase.size() && std::equal(s.begin(), s.end(), lowerCase.begin(),
                                                    [](char a, char b) { return lower(a) == b; });
}

// The characters of a header field's name: a token, as HTTP has it.
bool isTokenChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
    s.remove_suffix(1);
  return s;
}

// The length that a header block gives, or a problem.
struct Header {
  std::optional<std::uint64_t> length;
  std::string problem;
};

// The block comes without its closing empty line, so its last line has no "\r\n" and ends the
// loop. Names get no trimming: a space before the colon is no token character and makes the header
// bad.
Header parseHeader(std::string_view block) {
  Header h;
  while (true) {
    const std::size_t eol = block.find("\r\n");
    const std::string_view line = block.substr(0, eol);
    const std::size_t colon = line.find(':');
    const std::string_view name = line.substr(0, colon);
    if (colon == std::string_view::npos || name.empty() ||
        !std::all_of(name.begin(), name.end(), isTokenChar))
      return {{}, "a header line is not a field"};
    if (equalsLower(name, kLengthField)) {
      const std::string_view value = trim(line.substr(colon + 1));
      if (h.length) return {{}, "Content-Length is given twice"};
      if (value.empty() || value.size() > kMaxDigits ||
          !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return {{}, "Content-Length is not a count of bytes"};
      std::uint64_t n = 0;
      for (const char c : value)
        n = n * 10 + std::uint64_t(c - '0');
      h.length = n;
    }
    if (eol == std::string_view::npos) break;
    block.remove_prefix(eol + 2);
  }
  if (!h.length) h.problem = "the header has no Content-Length";
  return h;
}

}  // namespace

void MessageReader::append(std::string_view bytes) {
  compact();
  // Bytes that are only counted off need not be kept.
  if (state_ == State::Skip && pos_ == buffer_.size()) {
    const std::size_t n = std::min(bytes.size(), remaining_);
    remaining_ -= n;
    bytes.remove_prefix(n);
    if (remaining_ == 0) state_ = State::Header;
  }
  buffer_.append(bytes);
}

void MessageReader::compact() {
  if (pos_ == buffer_.size()) {
    buffer_.clear();
    pos_ = 0;
  } else if (pos_ > buffer_.size() / 2) {
    buffer_.erase(0, pos_);
    pos_ = 0;
  }
  // The room a large message took is given back once it is read, not kept for good.
  if (buffer_.capacity() > kKeptRoom && buffer_.size() < buffer_.capacity() / 4)
    buffer_.shrink_to_fit();
}

MessageReader::Event MessageReader::next() {
  compact();
  while (true) {
    const std::size_t available = buffer_.size() - pos_;
    switch (state_) {
      case State::Header:
        return header();
      case State::Body:
        // A body is handed out whole or not at all. A length of 0 passes at once and gives an
        // empty body.
        if (available < remaining_) return {};
        state_ = State::Header;
        pos_ += remaining_;
        // The body is a copy, so it stays valid when compact() later moves the buffer.
        return {.kind = Event::Body,
                .body = buffer_.substr(pos_ - remaining_, remaining_),
                .problem = {},
                .length = 0};
      case State::Skip: {
        const std::size_t n = std::min(available, remaining_);
        pos_ += n;
        remaining_ -= n;
        if (remaining_ > 0) return {};
        state_ = State::Header;
        break;
      }
      case State::Resync: {
        const std::string_view rest = std::string_view(buffer_).substr(pos_);
        std::size_t at = 0;
        while (at + kLengthField.size() <= rest.size() &&
               !equalsLower(rest.substr(at, kLengthField.size()), kLengthField))
          ++at;
        if (at + kLengthField.size() > rest.size()) {
          // Keep what could be the start of a field name cut by the end of the bytes so far.
          pos_ += rest.size() - std::min(rest.size(), kLengthField.size() - 1);
          return {};
        }
        pos_ += at;
        state_ = State::Header;
        break;
      }
    }
  }
}

MessageReader::Event MessageReader::header() {
  while (pos_ < buffer_.size() && (buffer_[pos_] == '\r' || buffer_[pos_] == '\n'))
    ++pos_;
  const std::string_view rest = std::string_view(buffer_).substr(pos_);
  // The closing empty line must lie wholly within the first kMaxHeader bytes. With fewer bytes
  // than that and no end yet, the header may still be on its way, and pos_ stays at its start.
  const std::size_t end = rest.substr(0, kMaxHeader).find("\r\n\r\n");
  Event bad;
  bad.kind = Event::BadHeader;
  if (end == std::string_view::npos) {
    if (rest.size() < kMaxHeader) return {};
    bad.problem = "the header has no end";
  } else {
    const Header h = parseHeader(rest.substr(0, end));
    if (h.length) {
      pos_ += end + 4;
      remaining_ = std::size_t(*h.length);
      if (*h.length <= maxBody_) {
        state_ = State::Body;
        // The body may already be in the buffer. In state Body next() returns without coming back
        // here, so this goes one level deep.
        return next();
      }
      state_ = State::Skip;
      // The event goes out before the body is dropped; later calls count its bytes off.
      return {.kind = Event::TooLarge, .body = {}, .problem = {}, .length = remaining_};
    }
    bad.problem = h.problem;
  }
  // Without this step a bad header that starts with "Content-Length" would be found again by
  // Resync, and the reader would never get past it.
  ++pos_;
  state_ = State::Resync;
  return bad;
}

}  // namespace tuk::lsp
