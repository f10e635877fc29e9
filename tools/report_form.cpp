/*
 * Turns the format options into a ReportForm; JSON wins if both are present.
 */
#include "report_form.hpp"

namespace tuk::cli {

ReportForm reportForm(const Arguments& args) {
  if (args.has(kJsonFormOption.name)) return ReportForm::Json;
  if (args.has(kCompilerFormOption.name)) return ReportForm::Compiler;
  return ReportForm::Text;
}

}  // namespace tuk::cli
