/*
 * Turns a CLI11 option table into the roff source of the game's manual page. The fixed sections
 * are literal roff, while the NAME line and the OPTIONS entries come from the app's description
 * and options, so a reworded option reaches the page without an edit here. Text from the table
 * passes through RoffEscape before it joins the markup; literal text already carries its escapes
 * and must not be escaped again.
 */
#include "app/ManualPage.h"

#include <CLI/CLI.hpp>
#include <sstream>

#include "app/BuildInfo.h"

namespace dravenna {
namespace {

// "--fixed-dt" and its value placeholder, as the synopsis and the options list show them.
std::string OptionHeading(const CLI::Option& opt) {
    std::string names;
    for (const auto& n : opt.get_snames()) names += (names.empty() ? "" : ", ") + ("\\fB\\-" + RoffEscape(n) + "\\fR");
    for (const auto& n : opt.get_lnames()) names += (names.empty() ? "" : ", ") + ("\\fB\\-\\-" + RoffEscape(n) + "\\fR");
    // CLI11 joins the type and the validator descriptions with colons: --quality gives "INT:INT in
    // [0 - 3]", of which the heading keeps "INT". A flag has no type and shows its names alone.
    std::string type = opt.get_type_name();
    if (!type.empty()) names += " \\fI" + RoffEscape(type.substr(0, type.find(':'))) + "\\fR";
    return names;
}

// What --help says after the placeholder ("FLOAT in [0 - 1]"), so the page keeps the limits too.
std::string OptionLimits(const CLI::Option& opt) {
    std::string type = opt.get_type_name();
    auto colon = type.find(':');
    // Without a colon there is no validator text, and ManualPage takes the empty result as a sign
    // to write no limits line.
    return colon == std::string::npos ? "" : type.substr(colon + 1);
}

}  // namespace

std::string RoffEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') out += "\\e";
        else if (c == '-') out += "\\-";
        else out += c;
    }
    // Added after the loop, so the backslash of this zero-width mark is not itself escaped. Roff
    // would read a line starting with either character as a request and lose its text.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

std::string ManualPage(const CLI::App& app, const std::string& date) {
    std::string about = app.get_description();
    // The program name and the 3-character separator go, since the NAME line writes the name
    // itself.
    if (auto dash = about.find(" - "); dash != std::string::npos) about = about.substr(dash + 3);
    if (!about.empty() && about.back() == '.') about.pop_back();

    std::ostringstream m;
    m << ".TH DRAVENNA 6 \"" << date << "\" \"Dravenna " << BuildVersion() << "\" \"Games\"\n"
      << ".SH NAME\n"
      << "dravenna \\- " << RoffEscape(about) << "\n"
      << ".SH SYNOPSIS\n"
      << ".B dravenna\n"
      << "[\\fIOPTIONS\\fR]\n"
      << ".SH DESCRIPTION\n"
      << "A car driving and drifting game: an open town to drive and drift in, drifts that pay money,\n"
      << "and a garage of cars to buy, paint and modify, in English or Turkish.\n"
      << "Started with no options it opens a window on the boot screen.\n"
      << ".PP\n"
      << "With \\fB\\-\\-script\\fR or \\fB\\-\\-exec\\fR the game runs automation commands between frames\n"
      << "on a fixed frame time and quits when they are done; with \\fB\\-\\-headless\\fR it needs no\n"
      << "display and no sound card.\n"
      << ".SH OPTIONS\n";
    for (const CLI::Option* opt : app.get_options()) {
        if (opt->get_group().empty()) continue;  // hidden from --help, so hidden here too
        // .TP takes the next line as the tag and what follows as indented text, so the heading has
        // to stay on one line.
        m << ".TP\n" << OptionHeading(*opt) << "\n" << RoffEscape(opt->get_description());
        if (auto limits = OptionLimits(*opt); !limits.empty()) m << "\n.br\nAccepts " << RoffEscape(limits) << ".";
        m << "\n";
    }
    m << ".SH FILES\n"
      << ".TP\n"
      << ".I $XDG_DATA_HOME/dravenna/\n"
      << "The player's folder (\\fI~/.local/share/dravenna/\\fR when \\fBXDG_DATA_HOME\\fR is not set):\n"
      << "the player database \\fIplayer.db\\fR with money, cars and settings, its backup, the consent\n"
      << "answer and screenshots. \\fB\\-\\-data\\-dir\\fR names another folder. Removing the game leaves\n"
      << "this folder in place.\n"
      << ".SH ENVIRONMENT\n"
      << ".TP\n"
      << ".B XDG_DATA_HOME\n"
      << "Where the player's folder is made.\n"
      << ".TP\n"
      << ".B SDL_VIDEODRIVER\n"
      << "\\fBoffscreen\\fR renders with no display (screenshots from scripts on a server).\n"
      << ".SH EXIT STATUS\n"
      << "0 when the game was closed or every script command passed; 1 when a script expectation\n"
      << "failed or the game could not start; 2 for bad command-line arguments or a script command\n"
      << "that could not be carried out.\n";
    return m.str();
}

}  // namespace dravenna
