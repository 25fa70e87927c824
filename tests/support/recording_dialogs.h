#pragma once

#include <string>
#include <vector>

#include "core/platform/dialogs.h"

namespace cab::testing {

// Message boxes kept in order instead of shown.
class RecordingDialogs final : public Dialogs {
 public:
  void message(const std::string& text) override { messages.push_back(text); }
  std::vector<std::string> messages;
};

}  // namespace cab::testing
