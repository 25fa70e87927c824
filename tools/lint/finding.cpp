/*
 * Renders findings as text lines, turns a loader's HaltError into one finding, and tells whether a
 * list holds any error.
 */
#include "lint/finding.h"

#include <algorithm>

#include "core/data/data_error.h"

namespace cab::lint {

std::string formatFinding(const Finding& finding) {
  std::string text = finding.file;
  if (finding.line > 0) text += ":" + std::to_string(finding.line);
  text += finding.severity == Severity::Error ? ": error: " : ": warning: ";
  return text + finding.text;
}

Finding findingOf(const HaltError& error, const std::string& file) {
  Finding f{Severity::Error, file, 0, {}};
  // The first message is added without a separator, so one message stays unchanged.
  for (const std::string& message : error.messages()) f.text += (f.text.empty() ? "" : " / ") + message;
  if (const auto& where = error.location()) {
    if (!where->file.empty()) f.file = where->file;
    f.line = where->line;
    // The location's file replaces the given one only when it is non-empty. The line's text is
    // quoted only for a real line (above 0) and only when the messages do not already contain it.
    if (f.line > 0 && f.text.find(where->text) == std::string::npos) f.text += " -- \"" + where->text + "\"";
  }
  return f;
}

bool hasErrors(const std::vector<Finding>& findings) {
  return std::any_of(findings.begin(), findings.end(), [](const Finding& f) { return f.severity == Severity::Error; });
}

}  // namespace cab::lint
