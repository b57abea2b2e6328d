/*
 * Turns script text into actions on the running game and checks on its state. Text is read and
 * split into command lines, each line is cut into tokens, and the first token picks a table row
 * whose member function does the work. Those functions return 0 to go on, and another value ends
 * the run and becomes its result. Queries return text instead, which is printed when the query
 * stands alone and compared when it follows "expect". Two members describe the current command for
 * error messages, and a log listener fills a locked buffer that the log commands read.
 */
#include "app/ScriptRunner.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>
#include <span>

#include "app/NumberText.h"
#include "app/ObjectPath.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Log.h"
#include "vorin/core/SceneManager.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/platform/PlayerPrefs.h"

namespace dravenna {
using namespace vorin;

// Lines gathered by the log listener until the "log" command takes them. The mutex is held for
// every access to lines, so messages may arrive from another thread than the one running the
// script.
struct ScriptRunner::LogBuffer {
    std::mutex mutex;
    std::vector<std::string> lines;
};

// One row per command: its name, the form of its arguments and what it does (both printed by
// "help" and after a bad use), and the member that runs it. A query prints "<line> = <value>"
// and can be used after "expect"; "scene" and "prefs" are commands and queries both.
struct ScriptRunner::Command {
    const char* name;
    // Never null: Usage() looks at its first character, so a command without arguments uses "".
    const char* form;
    const char* what;
    // Null for a pure query. Each row needs run or query, because Execute calls query unchecked
    // when run is null; when both are set, Execute takes run and only "expect" reaches query.
    int (ScriptRunner::*run)(const std::vector<Token>&);
    // Returns the value as text, or nullopt with the reason in the string.
    std::optional<std::string> (ScriptRunner::*query)(const std::vector<Token>&, std::string&);
};

namespace {

using Tokens = std::vector<ScriptRunner::Token>;
using R = ScriptRunner;

// An operator is matched as a whole token, so it needs blanks around it: "<= 5" works, "<=5" is
// not seen as an operator. The comparisons in Expect treat whatever they do not name as ">=", so a
// new entry here needs a branch there too.
const char* kOps[] = {"==", "!=", "<=", ">=", "<", ">", "~="};

bool IsOp(const std::string& s) {
    for (const char* op : kOps)
        if (s == op) return true;
    return false;
}

// Puts tokens from..to-1 back together with single spaces, which lets paths and texts with spaces
// go unquoted. Runs of blanks outside quotes shrink to one space, and quote marks are gone. A
// range past the end is cut short, so an empty range gives "".
std::string Join(const Tokens& parts, size_t from, size_t to) {
    std::string out;
    for (size_t i = from; i < to && i < parts.size(); ++i) {
        if (!out.empty()) out += ' ';
        out += parts[i].text;
    }
    return out;
}

bool IsName(std::string_view s) {
    // The cast matters: isalpha and isalnum are undefined for negative values, which a plain char
    // can hold for non-ASCII bytes.
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

// "Type.member", unquoted.
bool IsMemberRef(const ScriptRunner::Token& t) {
    // Quoting is how a path that looks like "Type.member" is kept from being taken for one.
    if (t.quoted) return false;
    const size_t dot = t.text.find('.');
    if (dot == std::string::npos) return false;
    // Both halves must be names, so "1.5" fails on its first digit and "a.b.c" fails because "b.c"
    // still holds a dot.
    return IsName(std::string_view(t.text).substr(0, dot)) && IsName(std::string_view(t.text).substr(dot + 1));
}

// For comparisons only: what a query printed may be any number text.
bool ToNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // The whole text must be used up: "12" is a number, "12px" stops at 'p' and stays text.
    return end && *end == '\0';
}

}  // namespace

// Kept in the order "help" prints them.
std::span<const ScriptRunner::Command> ScriptRunner::Commands() {
    // Static, so the pointers Find returns, and command_ with them, stay valid for the whole run.
    static const Command table[] = {
        {"scene", "[NAME]", "load the scene NAME now; alone, print the active scene", &R::Scene, &R::SceneName},
        {"frames", "N", "run N frames (0 to 10000000)", &R::Frames, nullptr},
        {"seconds", "S", "run frames until S seconds of game time have passed", &R::Seconds, nullptr},
        {"key", "down|up|tap KEY", "press, release or tap a key", &R::Key, nullptr},
        {"pointer", "down|move|up|click X Y", "the mouse (finger 0) at screen pixel X Y", &R::Pointer, nullptr},
        {"click", "PATH", "press and release the UI object at PATH", &R::UiPointer, nullptr},
        {"press", "PATH", "press the UI object at PATH", &R::UiPointer, nullptr},
        {"release", "PATH", "release the UI object at PATH", &R::UiPointer, nullptr},
        {"drag", "PATH FROMX FROMY TOX TOY", "drag across the UI object at PATH (fractions of its rectangle)", &R::Drag,
         nullptr},
        {"call", "PATH Type.Method [ARG]", "call a component's registered operation", &R::Call, nullptr},
        {"set", "PATH Type.field VALUE", "write a component's registered field", &R::Set, nullptr},
        {"get", "PATH Type.field", "print a component's field (also GameObject.* and Transform.*)", nullptr, &R::Get},
        {"text", "PATH", "print the text shown by the object at PATH or below it", nullptr, &R::TextOf},
        {"active", "PATH", "print whether the object at PATH is shown", nullptr, &R::Active},
        {"exists", "PATH", "print whether there is an object at PATH", nullptr, &R::Exists},
        {"prefs", "get int|float KEY | set int|float KEY VALUE | has KEY", "read or write the player database", &R::Prefs,
         &R::PrefsQuery},
        {"expect", "QUERY OP VALUE [TOLERANCE]", "check a query; OP is == != < <= > >= or ~= (within TOLERANCE)",
         &R::Expect, nullptr},
        {"screenshot", "FILE", "save the next frame as FILE inside the data folder", &R::Screenshot, nullptr},
        {"log", "", "print the log lines since the last log command", &R::Log, nullptr},
        {"logged", "TEXT", "print how many log lines since the last log command contain TEXT", nullptr, &R::Logged},
        {"echo", "TEXT", "print TEXT", &R::Echo, nullptr},
        {"write", "log|warning|error TEXT", "write TEXT into the game's log as that kind", &R::Write, nullptr},
        {"help", "", "print this list", &R::Help, nullptr},
    };
    return table;
}

ScriptRunner::ScriptRunner(std::function<void()> stepFrame, float frameDt, ScriptDevices devices)
    : step_(std::move(stepFrame)), frameDt_(frameDt), devices_(std::move(devices)), log_(std::make_unique<LogBuffer>()) {
    // The listener captures the buffer and not the runner. It must not outlive the buffer, which
    // log_ owns.
    LogBuffer* buffer = log_.get();
    logListener_ = Log::AddListener([buffer](const std::string& m, const std::string&, LogType type) {
        std::lock_guard<std::mutex> lock(buffer->mutex);
        // The kind is stored in front of the message, so "logged" can match on it as well as on
        // the text.
        buffer->lines.push_back(std::string(LogTypeName(type)) + ": " + m);
    });
}

// The listener goes first: members are destroyed after this body, so the buffer still exists while
// the listener can be called.
ScriptRunner::~ScriptRunner() { Log::RemoveListener(logListener_); }

std::string ScriptRunner::Usage() {
    std::string out;
    for (const Command& c : Commands()) {
        std::string form = std::string(c.name) + (*c.form ? " " : "") + c.form;
        // Lines the descriptions up by padding the form to 44 characters: "frames N" has 8 and
        // gets 36 spaces. A form of 44 or more still gets one space.
        out += "  " + form + std::string(form.size() < 44 ? 44 - form.size() : 1, ' ') + c.what + "\n";
    }
    return out;
}

const ScriptRunner::Command* ScriptRunner::Find(const std::string& name) {
    for (const Command& c : Commands())
        if (name == c.name) return &c;
    return nullptr;
}

// On false, text may hold part of what was read, so use it only after true.
bool ScriptRunner::ReadScript(const std::string& path, std::string& text, std::string& error) {
    std::error_code ec;
    // The error_code overload reports failure through ec instead of throwing.
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        error = "there is no script " + path;
        return false;
    }
    if (std::filesystem::is_directory(status)) {
        error = path + " is a folder, not a script";
        return false;
    }
    // Binary mode keeps the bytes as they are; carriage returns are trimmed later by
    // SplitCommands.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the script " + path;
        return false;
    }
    // Read at most one byte past the limit: a device or pipe without end is refused, not read.
    text.assign(kMaxScriptBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    // A file shorter than the buffer sets the end and fail flags in normal use, so only bad()
    // counts as a read error here.
    if (in.bad()) {
        error = "cannot read the script " + path;
        return false;
    }
    // Only the extra byte can make this true: a file of exactly 1048576 bytes passes, and one byte
    // more is refused.
    if (text.size() > kMaxScriptBytes) {
        error = "the script " + path + " is longer than " + std::to_string(kMaxScriptBytes) + " bytes";
        return false;
    }
    return true;
}

// Walks the text once, gathering characters until a separator. Quote marks stay in the command
// because Tokenize needs them; here they only protect ';' and '#'. Commands come out trimmed, and
// blank ones are dropped.
std::vector<std::string> ScriptRunner::SplitCommands(const std::string& text, bool semicolons) {
    std::vector<std::string> out;
    std::string current;
    bool inQuotes = false;
    auto flush = [&] {
        size_t a = current.find_first_not_of(" \t\r");
        size_t b = current.find_last_not_of(" \t\r");
        if (a != std::string::npos) out.push_back(current.substr(a, b - a + 1));
        current.clear();
    };
    // Editors on some systems start a UTF-8 file with a byte order mark.
    const size_t start = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    for (size_t i = start; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') inQuotes = !inQuotes;
        // '#' opens a comment only where a command would start, so "echo a # b" prints all of it.
        // With semicolons on, a comment after ';' still runs to the end of the line and takes any
        // later ';' with it.
        if (!inQuotes && c == '#' && (current.find_first_not_of(" \t") == std::string::npos)) {
            // A comment line: skip to its end.
            while (i < text.size() && text[i] != '\n') ++i;
            current.clear();
            continue;
        }
        if (c == '\n' || (semicolons && c == ';' && !inQuotes)) {
            flush();
            // An unclosed quote ends with its line and cannot swallow the commands below it.
            inQuotes = false;
            continue;
        }
        current += c;
    }
    flush();
    return out;
}

// Cuts a command at blanks and remembers which parts were quoted, since a quoted token is never
// read as an operator or as "Type.member". For example, get "Main Menu/Title" Label.text gives
// three tokens, the second one quoted.
std::vector<ScriptRunner::Token> ScriptRunner::Tokenize(const std::string& line) {
    std::vector<Token> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        // A quote opens only at the start of a token; inside a bare word it is an ordinary
        // character. There is no escape for a quote within quotes.
        if (line[i] == '"') {
            size_t end = line.find('"', i + 1);
            // Without a closing quote the token takes the rest of the line; i then lands past the
            // end and the loop stops.
            if (end == std::string::npos) end = line.size();
            out.push_back({line.substr(i + 1, end - i - 1), true});
            i = end + 1;
        } else {
            size_t end = line.find_first_of(" \t", i);
            if (end == std::string::npos) end = line.size();
            out.push_back({line.substr(i, end - i), false});
            i = end;
        }
    }
    return out;
}

int ScriptRunner::Run(const std::vector<std::string>& commands) {
    for (const std::string& line : commands) {
        // Asked before each command as well as before each frame, so a script that runs no frames
        // can be stopped too.
        if (stop_ && (stopCode_ = stop_()) != 0) return stopCode_;
        auto tokens = Tokenize(line);
        if (tokens.empty()) continue;
        int rc = Execute(tokens, line);
        // Pushes out this command's output before the next one runs, which keeps it in order with
        // messages on stderr.
        std::fflush(stdout);
        if (rc != 0) return rc;
    }
    return 0;
}

// Runs n frames, asking before each whether to stop. A stop code travels back through the command
// and Execute to Run, which ends the script with it.
int ScriptRunner::AdvanceFrames(long long n) {
    for (long long i = 0; i < n; ++i) {
        if (stop_ && (stopCode_ = stop_()) != 0) return stopCode_;
        step_();
    }
    return 0;
}

// Returns 2 so that a command can report and leave in one statement. With an empty reason only the
// line and the usage are printed, which suits a wrong number of arguments.
int ScriptRunner::Bad(const std::string& why) const {
    const std::string line = line_ ? *line_ : std::string();
    if (!why.empty()) std::fprintf(stderr, "script: %s: %s\n", line.c_str(), why.c_str());
    else std::fprintf(stderr, "script: %s\n", line.c_str());
    if (command_) std::fprintf(stderr, "  usage: %s %s\n", command_->name, command_->form);
    return 2;
}

int ScriptRunner::Execute(const std::vector<Token>& tokens, const std::string& line) {
    // Points into the list given to Run, so it is good only while that list lives. Both members
    // must be set before dispatch, because Bad and the commands that print their own line read
    // them.
    line_ = &line;
    command_ = Find(tokens[0].text);
    if (!command_) {
        std::fprintf(stderr, "script: %s: unknown command \"%s\"; the commands are:\n%s", line.c_str(),
                     tokens[0].text.c_str(), Usage().c_str());
        return 2;
    }
    if (command_->run) return (this->*command_->run)(tokens);
    std::string error;
    // A query cannot fail an expectation here: it prints its value, or it is a bad command.
    auto value = (this->*command_->query)(tokens, error);
    if (!value) return Bad(error);
    std::printf("%s = %s\n", line.c_str(), value->c_str());
    return 0;
}

// Runs a query for "expect". command_ is left alone on purpose of the messages: an error inside
// the query is reported with the full expect line and its usage.
std::optional<std::string> ScriptRunner::Query(const std::vector<Token>& tokens, std::string& error) {
    const Command* c = tokens.empty() ? nullptr : Find(tokens[0].text);
    if (!c || !c->query) {
        error = tokens.empty() ? "empty query" : "\"" + tokens[0].text + "\" is not a query";
        return std::nullopt;
    }
    return (this->*c->query)(tokens, error);
}

// Splits the arguments at the first unquoted "Type.member" token. True means only that the object
// was found: component and info may still be null, and callers must check them. Get relies on this
// to answer GameObject and Transform members before it looks at the component.
bool ScriptRunner::ParseMemberRef(const std::vector<Token>& t, MemberRef& out, std::string& error) const {
    // PATH is everything before the Type.member token.
    size_t m = 1;
    while (m < t.size() && !IsMemberRef(t[m])) ++m;
    // m == 1 means the member came straight after the command name, with no path in front.
    if (m >= t.size() || m == 1) {
        error = "expected PATH Type.member";
        return false;
    }
    out.path = Join(t, 1, m);
    out.object = FindByPath(out.path);
    if (!out.object) {
        error = "no object at \"" + out.path + "\"";
        return false;
    }
    const size_t dot = t[m].text.find('.');
    out.type = t[m].text.substr(0, dot);
    out.member = t[m].text.substr(dot + 1);
    out.component = out.object->GetComponentByName(out.type);
    out.info = TypeRegistry::Find(out.type);
    out.next = m + 1;
    return true;
}

// ---- commands ------------------------------------------------------------------------------

int ScriptRunner::Scene(const std::vector<Token>& t) {
    // Execute prefers this function to SceneName, so it has to print the active scene itself.
    if (t.size() == 1) {
        std::printf("%s = %s\n", line_->c_str(), SceneManager::activeSceneName().c_str());
        return 0;
    }
    std::string name = Join(t, 1, t.size());
    // Checked before loading, so an unknown name ends as a bad command and the current scene
    // stays.
    if (!SceneManager::Exists(name)) return Bad("no scene named \"" + name + "\"");
    SceneManager::LoadSceneImmediate(name);
    return 0;
}

int ScriptRunner::Frames(const std::vector<Token>& t) {
    long long n = 0;
    std::string error;
    if (t.size() != 2) return Bad("");
    if (!ParseWhole(t[1].text, 0, kMaxFramesPerCommand, n, error)) return Bad(error);
    return AdvanceFrames(n);
}

// Turns game time into a frame count; frameDt_ must be above zero, since it is a divisor.
int ScriptRunner::Seconds(const std::vector<Token>& t) {
    double s = 0;
    std::string error;
    if (t.size() != 2) return Bad("");
    // The same frame limit as for "frames", given in whole seconds: with a frame time of 0.25 it
    // is 2500000.
    const double most = std::floor(static_cast<double>(kMaxFramesPerCommand) * frameDt_);
    if (!ParseFinite(t[1].text, 0.0, most, s, error)) return Bad(error);
    // Part of a frame counts as a whole one: at 0.25 a frame, 1.1 seconds is 4.4 and runs 5
    // frames. A quotient above a whole number by no more than a millionth adds no frame.
    return AdvanceFrames(static_cast<long long>(std::ceil(s / frameDt_ - 1e-6)));
}

int ScriptRunner::Echo(const std::vector<Token>& t) {
    std::printf("%s\n", Join(t, 1, t.size()).c_str());
    return 0;
}

int ScriptRunner::Write(const std::vector<Token>& t) {
    if (t.size() < 3) return Bad("");
    const std::string text = Join(t, 2, t.size());
    if (t[1].text == "log") vorin::Log::Info(text);
    else if (t[1].text == "warning") vorin::Log::Warning(text);
    else if (t[1].text == "error") vorin::Log::Error(text);
    else return Bad("the kind is log, warning or error, not \"" + t[1].text + "\"");
    return 0;
}

int ScriptRunner::Log(const std::vector<Token>&) {
    std::vector<std::string> lines;
    {
        std::lock_guard<std::mutex> lock(log_->mutex);
        // Takes the lines under the lock and prints them after it, so printing does not hold up
        // logging. The emptied buffer also restarts the count of "logged".
        lines.swap(log_->lines);
    }
    for (auto& l : lines) std::printf("log: %s\n", l.c_str());
    return 0;
}

int ScriptRunner::Help(const std::vector<Token>&) {
    std::printf("%s", Usage().c_str());
    return 0;
}

int ScriptRunner::Key(const std::vector<Token>& t) {
    // The form is checked before the device, so a bad action gets the usage even where keys are
    // missing. Whether the key name exists is left to the device.
    if (t.size() != 3 || (t[1].text != "down" && t[1].text != "up" && t[1].text != "tap")) return Bad("");
    if (!devices_.key) return Bad("keys are not available in this build");
    std::string err = devices_.key(t[1].text, t[2].text);
    return err.empty() ? 0 : Bad(err);
}

int ScriptRunner::Pointer(const std::vector<Token>& t) {
    if (t.size() != 4) return Bad("");
    const std::string& action = t[1].text;
    if (action != "down" && action != "move" && action != "up" && action != "click") return Bad("");
    double x = 0, y = 0;
    std::string error;
    // Bounds the position to a million pixels either way; values outside the screen are passed on.
    if (!ParseFinite(t[2].text, -1e6, 1e6, x, error) || !ParseFinite(t[3].text, -1e6, 1e6, y, error)) return Bad(error);
    if (!devices_.pointer) return Bad("pointer input is not available in this build");
    std::string err = devices_.pointer(action, static_cast<float>(x), static_cast<float>(y));
    return err.empty() ? 0 : Bad(err);
}

int ScriptRunner::UiPointer(const std::vector<Token>& t) {
    if (t.size() < 2) return Bad("");
    std::string path = Join(t, 1, t.size());
    GameObject* go = FindByPath(path);
    if (!go) return Bad("no object at \"" + path + "\"");
    if (!devices_.uiPointer) return Bad("UI pointer input is not available in this build");
    // "click", "press" and "release" share this function, and the command's own name tells the
    // device which is meant.
    std::string err = devices_.uiPointer(t[0].text, go);
    return err.empty() ? 0 : Bad(err);
}

int ScriptRunner::Drag(const std::vector<Token>& t) {
    if (t.size() < 6) return Bad("");
    double f[4];
    std::string error;
    for (size_t i = 0; i < 4; ++i)
        if (!ParseFinite(t[t.size() - 4 + i].text, -100.0, 100.0, f[i], error)) return Bad(error);
    std::string path = Join(t, 1, t.size() - 4);
    GameObject* go = FindByPath(path);
    if (!go) return Bad("no object at \"" + path + "\"");
    if (!devices_.uiDrag) return Bad("UI pointer input is not available in this build");
    std::string err = devices_.uiDrag(go, static_cast<float>(f[0]), static_cast<float>(f[1]), static_cast<float>(f[2]),
                                      static_cast<float>(f[3]));
    return err.empty() ? 0 : Bad(err);
}

int ScriptRunner::Screenshot(const std::vector<Token>& t) {
    if (t.size() != 2) return Bad("");
    if (!devices_.screenshot) return Bad("screenshots are not available (no renderer in this run)");
    std::string err = devices_.screenshot(t[1].text);
    return err.empty() ? 0 : Bad(err);
}

int ScriptRunner::Set(const std::vector<Token>& t) {
    MemberRef ref;
    std::string error;
    if (!ParseMemberRef(t, ref, error)) return Bad(error);
    if (!ref.component) return Bad("\"" + ref.path + "\" has no " + ref.type);
    if (!ref.info || !ref.info->fields.count(ref.member)) return Bad(ref.type + " has no field " + ref.member);
    const auto& f = ref.info->fields.find(ref.member)->second;
    if (!f.set) return Bad(ref.type + "." + ref.member + " is read-only");
    // The value is the rest of the line, so it may hold spaces; with nothing there, the setter
    // gets an empty string and decides.
    const std::string arg = Join(t, ref.next, t.size());
    if (!f.set(ref.component, arg)) return Bad("\"" + arg + "\" is not a valid value for " + ref.type + "." + ref.member);
    return 0;
}

int ScriptRunner::Call(const std::vector<Token>& t) {
    MemberRef ref;
    std::string error;
    if (!ParseMemberRef(t, ref, error)) return Bad(error);
    if (!ref.component) return Bad("\"" + ref.path + "\" has no " + ref.type);
    if (!ref.info || !ref.info->methods.count(ref.member)) return Bad(ref.type + " has no operation " + ref.member);
    const auto& op = ref.info->methods.find(ref.member)->second;
    // Only a missing argument is caught here. One given to an operation that takes none is still
    // handed to op.call.
    if (op.takesArgument && ref.next >= t.size()) return Bad(ref.type + "." + ref.member + " needs an argument");
    const std::string arg = Join(t, ref.next, t.size());
    if (!op.call(ref.component, arg)) return Bad("\"" + arg + "\" is not a valid argument for " + ref.type + "." + ref.member);
    return 0;
}

int ScriptRunner::Prefs(const std::vector<Token>& t) {
    // Everything but "set" goes to PrefsQuery, whose error text then serves as the reason for a
    // bad form.
    if (t.size() < 2 || t[1].text != "set") {
        std::string error;
        auto value = PrefsQuery(t, error);
        if (!value) return Bad(error);
        std::printf("%s = %s\n", line_->c_str(), value->c_str());
        return 0;
    }
    if (t.size() < 5 || (t[2].text != "int" && t[2].text != "float")) return Bad("");
    // The value is one token and the key is all between: "prefs set int best score 12" writes 12
    // to the key "best score".
    const std::string key = Join(t, 3, t.size() - 1);
    const std::string& text = t.back().text;
    if (t[2].text == "int") {
        long long v = 0;
        std::string error;
        // Held to the range of int, so the cast below cannot change the value.
        if (!ParseWhole(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v, error))
            return Bad(error);
        PlayerPrefs::SetInt(key, static_cast<int>(v));
        return 0;
    }
    // Any float, NaN and infinity included: scripts write what a damaged file may hold.
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    if (text.empty() || !end || *end != '\0') return Bad("\"" + text + "\" is not a number");
    PlayerPrefs::SetFloat(key, v);
    return 0;
}

// Splits the line at the first unquoted operator, runs what is before it as a query and compares
// the result with what is after. For "expect get Player Transform.x ~= 3 0.01" the operator is
// token 4 of 7, so 3 is the expected value and 0.01 the tolerance; a result of 3.005 passes.
int ScriptRunner::Expect(const std::vector<Token>& tokens) {
    size_t opAt = 1;
    while (opAt < tokens.size() && !(IsOp(tokens[opAt].text) && !tokens[opAt].quoted)) ++opAt;
    if (opAt >= tokens.size() || opAt == 1 || opAt + 1 >= tokens.size()) return Bad("");
    // Drops the word "expect", so the query sees its own name at index 0 as it would when run
    // alone.
    std::vector<Token> query(tokens.begin() + 1, tokens.begin() + static_cast<long>(opAt));
    std::string op = tokens[opAt].text;
    std::string expected;
    std::string tolerance;
    if (op == "~=" && tokens.size() == opAt + 3) {
        expected = tokens[opAt + 1].text;
        tolerance = tokens[opAt + 2].text;
    } else {
        for (size_t i = opAt + 1; i < tokens.size(); ++i) expected += (i > opAt + 1 ? " " : "") + tokens[i].text;
    }
    std::string error;
    auto actual = Query(query, error);
    if (!actual) return Bad(error);
    double a = 0, e = 0;
    // Numbers are compared only when both sides are wholly numeric, so "1.0" == "1" holds.
    // Otherwise the texts are compared character by character.
    bool numeric = ToNumber(*actual, a) && ToNumber(expected, e);
    bool ok = false;
    if (op == "~=") {
        // The default tolerance is 0.001. With text on either side "~=" fails the expectation.
        double tol = 1e-3;
        if (!tolerance.empty() && !ParseFinite(tolerance, 0.0, std::numeric_limits<double>::max(), tol, error))
            return Bad("bad tolerance: " + error);
        ok = numeric && std::fabs(a - e) <= tol;
    } else if (numeric) {
        // If either side is NaN, only "!=" holds.
        ok = op == "==" ? a == e : op == "!=" ? a != e : op == "<" ? a < e : op == "<=" ? a <= e : op == ">" ? a > e : a >= e;
    } else {
        int c = actual->compare(expected);
        ok = op == "==" ? c == 0 : op == "!=" ? c != 0 : op == "<" ? c < 0 : op == "<=" ? c <= 0 : op == ">" ? c > 0 : c >= 0;
    }
    std::string queryText;
    // Puts the quote marks back, so the printed query can be used in a script again.
    for (const auto& q : query) queryText += (queryText.empty() ? "" : " ") + (q.quoted ? "\"" + q.text + "\"" : q.text);
    if (!ok) {
        std::fprintf(stderr, "expect FAILED: %s %s %s (actual: %s)\n", queryText.c_str(), op.c_str(), expected.c_str(),
                     actual->c_str());
        std::printf("expect FAILED: %s = %s, wanted %s %s\n", queryText.c_str(), actual->c_str(), op.c_str(),
                    expected.c_str());
        return 1;
    }
    std::printf("expect ok: %s = %s\n", queryText.c_str(), actual->c_str());
    return 0;
}

// ---- queries -------------------------------------------------------------------------------

std::optional<std::string> ScriptRunner::Get(const std::vector<Token>& t, std::string& error) {
    MemberRef ref;
    if (!ParseMemberRef(t, ref, error)) return std::nullopt;
    // Unlike Set and Call, a read takes no value, so leftover tokens are an error.
    if (ref.next != t.size()) {
        error = "nothing may follow Type.field";
        return std::nullopt;
    }
    GameObject* go = ref.object;
    const std::string& member = ref.member;
    // These members are answered without the registry; a name not listed falls through to the
    // component lookup below.
    if (ref.type == "GameObject") {
        if (member == "name") return go->name;
        if (member == "tag") return go->tag;
        if (member == "activeSelf") return ToText(go->activeSelf());
        if (member == "activeInHierarchy") return ToText(go->activeInHierarchy());
        if (member == "childCount") return ToText(go->transform()->childCount());
    }
    if (ref.type == "Transform") {
        Transform* tr = go->transform();
        if (member == "position") return ToText(tr->position());
        if (member == "localPosition") return ToText(tr->localPosition());
        if (member == "eulerAngles") return ToText(tr->eulerAngles());
        if (member == "localEulerAngles") return ToText(tr->localEulerAngles());
        if (member == "localScale") return ToText(tr->localScale());
        // x, y and z are parts of position, not of localPosition.
        if (member == "x") return ToText(tr->position().x);
        if (member == "y") return ToText(tr->position().y);
        if (member == "z") return ToText(tr->position().z);
    }
    if (!ref.component) {
        error = "\"" + ref.path + "\" has no " + ref.type;
        return std::nullopt;
    }
    if (ref.info && ref.info->fields.count(member)) return ref.info->fields.find(member)->second.get(ref.component);
    // Every component can be switched on and off.
    if (member == "enabled") return ToText(ref.component->enabled());
    error = ref.type + " has no field " + member;
    return std::nullopt;
}

// Counts lines, not occurrences, and leaves them in the buffer, so several checks can look at the
// same lines until "log" clears them.
std::optional<std::string> ScriptRunner::Logged(const std::vector<Token>& t, std::string& error) {
    if (t.size() < 2) {
        error = "logged TEXT";
        return std::nullopt;
    }
    const std::string text = Join(t, 1, t.size());
    int count = 0;
    std::lock_guard<std::mutex> lock(log_->mutex);
    for (const std::string& line : log_->lines)
        if (line.find(text) != std::string::npos) ++count;
    return ToText(count);
}

std::optional<std::string> ScriptRunner::Exists(const std::vector<Token>& t, std::string& error) {
    if (t.size() < 2) {
        error = "exists PATH";
        return std::nullopt;
    }
    // A missing object is an answer here, while Active and TextOf treat it as an error that ends
    // the script.
    return ToText(FindByPath(Join(t, 1, t.size())) != nullptr);
}

std::optional<std::string> ScriptRunner::Active(const std::vector<Token>& t, std::string& error) {
    const std::string path = Join(t, 1, t.size());
    GameObject* go = t.size() < 2 ? nullptr : FindByPath(path);
    if (!go) {
        error = "no object at \"" + path + "\"";
        return std::nullopt;
    }
    // Takes the parents into account: an object that is itself on but sits under a switched-off
    // parent is not active.
    return ToText(go->activeInHierarchy());
}

std::optional<std::string> ScriptRunner::TextOf(const std::vector<Token>& t, std::string& error) {
    const std::string path = Join(t, 1, t.size());
    GameObject* go = t.size() < 2 ? nullptr : FindByPath(path);
    if (!go) {
        error = "no object at \"" + path + "\"";
        return std::nullopt;
    }
    // The text of the first component with a "text" field, on the object or below it.
    std::vector<Transform*> queue{go->transform()};
    // Breadth first: the object, then its children, then theirs, so the text nearest the top wins.
    // The loop uses an index because push_back can move the vector's storage while it is being
    // walked.
    for (size_t i = 0; i < queue.size(); ++i) {
        for (const auto& comp : queue[i]->gameObject()->components()) {
            const TypeInfo* info = TypeRegistry::Find(comp->TypeName());
            if (info && info->fields.count("text")) return info->fields.find("text")->second.get(comp.get());
        }
        for (Transform* c : queue[i]->children()) queue.push_back(c);
    }
    error = "\"" + path + "\" shows no text";
    return std::nullopt;
}

// Keys are the rest of the line and may hold spaces. Writing is not offered, so an "expect" cannot
// change the player's data through it.
std::optional<std::string> ScriptRunner::PrefsQuery(const std::vector<Token>& t, std::string& error) {
    if (t.size() >= 3 && t[1].text == "has") return ToText(PlayerPrefs::HasKey(Join(t, 2, t.size())));
    if (t.size() >= 4 && t[1].text == "get" && t[2].text == "int") return ToText(PlayerPrefs::GetInt(Join(t, 3, t.size())));
    if (t.size() >= 4 && t[1].text == "get" && t[2].text == "float")
        return ToText(PlayerPrefs::GetFloat(Join(t, 3, t.size())));
    error = "prefs get int|float KEY, prefs has KEY";
    return std::nullopt;
}

// Reached only through "expect", as in "expect scene == Menu"; the name to compare with follows
// the operator, never the word "scene".
std::optional<std::string> ScriptRunner::SceneName(const std::vector<Token>& t, std::string& error) {
    if (t.size() != 1) {
        error = "a query of the scene takes no name";
        return std::nullopt;
    }
    return SceneManager::activeSceneName();
}

}  // namespace dravenna
