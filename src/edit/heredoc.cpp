#include "edit/heredoc.hpp"

#include <algorithm>
#include <cstddef>

namespace tuk::edit {

std::optional<std::string> keptHeredoc(std::string_view old, std::string_view written,
                                       std::string_view text) {
  const std::size_t markerEnd = old.find('\n');
  if (!old.starts_with("<<") || markerEnd == std::string_view::npos || !written.starts_with('"') ||
      !text.ends_with('\n'))
    return std::nullopt;
  // The marker runs to the line end, a "\r" before it included; the end marker stands at the
  // start of old's last line, with the code point that the lexer takes after it when that is no
  // line end.
  const std::string_view marker = old.substr(2, markerEnd - 2);
  const std::string_view stem =
      marker.ends_with('\r') ? marker.substr(0, marker.size() - 1) : marker;
  const std::string_view carriageReturn = marker.substr(stem.size());
  const std::string_view endLine = old.substr(old.rfind('\n') + 1);

  bool clash = false;
  std::size_t xs = 0;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start) + 1;
    const std::string_view line = text.substr(start, end - start);
    clash = clash || line.starts_with(marker);
    if (line.starts_with(stem)) {
      const std::size_t run = line.find_first_not_of('X', stem.size());
      xs = std::max(xs, (run == std::string_view::npos ? line.size() : run) - stem.size() + 1);
    }
    start = end;
  }
  if (!clash) xs = 0;

  std::string out = "<<";
  out += stem;
  out.append(xs, 'X');
  out += carriageReturn;
  out += '\n';
  out += text;
  out += stem;
  out.append(xs, 'X');
  out += endLine.substr(stem.size());
  return out;
}

}  // namespace tuk::edit
