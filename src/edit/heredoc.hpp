#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tuk::edit {

// The value text of a string that replaces old, the source of a value, written as a heredoc
// where old is one: a person who wrote a text as lines keeps it so. written is the quoted form
// of text (what ValueText makes of it). It takes old's marker, unless a line of text starts with
// it (the line would end the heredoc early: the marker then gets as many "X" as make it begin
// no line), and keeps what followed old's end marker. Nothing when old is no heredoc, written
// is not quoted (a value written as the caller chose), or text does not end with a line end
// (a heredoc's text always does), which leaves the quoted form.
std::optional<std::string> keptHeredoc(std::string_view old, std::string_view written,
                                       std::string_view text);

}  // namespace tuk::edit
