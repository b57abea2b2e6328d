#pragma once
// The manual page (roff, section 6), written from the same option table as --help.
#include <string>

namespace CLI {
class App;
}

namespace dravenna {

// date: the release date shown in the page footer (YYYY-MM-DD), so the page does not change
// with the day it was built.
std::string ManualPage(const CLI::App& app, const std::string& date);

// Text made safe for roff: backslashes and hyphens escaped, a leading '.' or '\'' neutralised.
std::string RoffEscape(const std::string& text);

}  // namespace dravenna
