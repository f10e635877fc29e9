// Parses any bytes and reports the warnings on a text that parses as tuk check -W does, in each
// of its forms, and checks the reports: in the plain and compiler forms, excerpts are cut around
// their carets without splitting a code point, and no byte can drive a terminal (valid UTF-8
// throughout, no control character but tab and newline, no C1 control); in the JSON form, each
// line is one JSON object of a warning. The report takes time linear in its length (see
// WarningReport): libFuzzer's -timeout stands guard over that.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "error_report.hpp"
#include "tuk/parse.hpp"
#include "tuk/warnings.hpp"
#include "unicode/utf8.hpp"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

bool terminalSafe(std::string_view report) {
  while (!report.empty()) {
    const auto [cp, len] = tuk::utf8::decode(report);
    if (cp == tuk::utf8::kReplacement && len == 1) return false;  // not UTF-8
    if ((cp < 0x20 && cp != '\t' && cp != '\n') || (cp >= 0x7F && cp <= 0x9F)) return false;
    report.remove_prefix(len);
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const tuk::ParseResult parsed = tuk::Parse(text);
  if (!parsed.root) return 0;
  const std::vector<tuk::Warning> warnings = tuk::Warnings(text, *parsed.root);
  using tuk::cli::ReportForm;
  for (const ReportForm form : {ReportForm::Text, ReportForm::Compiler, ReportForm::Json}) {
    const tuk::cli::WarningReport report("f", text, form);
    std::string out;
    for (const tuk::Warning& w : warnings) {
      const std::size_t before = out.size();
      report.append(out, w);
      require(out.size() > before && out.back() == '\n');
      if (form != ReportForm::Json) continue;
      const std::string_view line(out.data() + before, out.size() - before - 1);
      require(line.find('\n') == std::string_view::npos);
      const nlohmann::json object = nlohmann::json::parse(line, nullptr, false);
      require(object.is_object() && object["severity"] == "warning");
    }
    require(terminalSafe(out));
  }
  return 0;
}
