#include "app/ScriptRunner.h"

#include <cmath>
#include <cstdio>
#include <mutex>
#include <regex>

#include "app/ObjectPath.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Log.h"
#include "vorin/core/SceneManager.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/platform/PlayerPrefs.h"

namespace dravenna {
using namespace vorin;

struct ScriptRunner::LogBuffer {
    std::mutex mutex;
    std::vector<std::string> lines;
};

namespace {

const char* kOps[] = {"==", "!=", "<=", ">=", "<", ">", "~="};

bool IsOp(const std::string& s) {
    for (const char* op : kOps)
        if (s == op) return true;
    return false;
}

std::string Join(const std::vector<std::string>& parts, size_t from, size_t to) {
    std::string out;
    for (size_t i = from; i < to && i < parts.size(); ++i) {
        if (!out.empty()) out += ' ';
        out += parts[i];
    }
    return out;
}

bool IsMemberRef(const std::string& s) {
    static const std::regex re("^[A-Za-z_][A-Za-z0-9_]*\\.[A-Za-z_][A-Za-z0-9_]*$");
    return std::regex_match(s, re);
}

bool ToNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0';
}

}  // namespace

ScriptRunner::ScriptRunner(std::function<void()> stepFrame, float frameDt, ScriptDevices devices)
    : step_(std::move(stepFrame)), frameDt_(frameDt), devices_(std::move(devices)), log_(std::make_unique<LogBuffer>()) {
    LogBuffer* buffer = log_.get();
    logListener_ = Log::AddListener([buffer](const std::string& m, const std::string&, LogType type) {
        std::lock_guard<std::mutex> lock(buffer->mutex);
        buffer->lines.push_back(std::string(LogTypeName(type)) + ": " + m);
    });
}

ScriptRunner::~ScriptRunner() { Log::RemoveListener(logListener_); }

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
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') inQuotes = !inQuotes;
        if (!inQuotes && c == '#' && (current.find_first_not_of(" \t") == std::string::npos)) {
            // A comment line: skip to its end.
            while (i < text.size() && text[i] != '\n') ++i;
            current.clear();
            continue;
        }
        if (c == '\n' || (semicolons && c == ';' && !inQuotes)) {
            flush();
            inQuotes = false;
            continue;
        }
        current += c;
    }
    flush();
    return out;
}

std::vector<ScriptRunner::Token> ScriptRunner::Tokenize(const std::string& line) {
    std::vector<Token> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        if (line[i] == '"') {
            size_t end = line.find('"', i + 1);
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
        auto tokens = Tokenize(line);
        if (tokens.empty()) continue;
        int rc = Execute(tokens, line);
        std::fflush(stdout);
        if (rc != 0) return rc;
    }
    return 0;
}

void ScriptRunner::AdvanceFrames(long long n) {
    for (long long i = 0; i < n; ++i) step_();
}

int ScriptRunner::Execute(const std::vector<Token>& tokens, const std::string& line) {
    std::vector<std::string> t;
    for (const auto& k : tokens) t.push_back(k.text);
    const std::string& cmd = t[0];
    auto bad = [&](const std::string& why) {
        std::fprintf(stderr, "script: %s: %s\n", line.c_str(), why.c_str());
        return 2;
    };

    if (cmd == "scene") {
        if (t.size() < 2) return bad("which scene?");
        std::string name = Join(t, 1, t.size());
        if (!SceneManager::Exists(name)) return bad("no scene named \"" + name + "\"");
        SceneManager::LoadSceneImmediate(name);
        return 0;
    }
    if (cmd == "frames") {
        long long n = 0;
        if (t.size() != 2 || (n = std::atoll(t[1].c_str())) < 0 || t[1].find_first_not_of("0123456789") != std::string::npos)
            return bad("frames takes a whole number");
        AdvanceFrames(n);
        return 0;
    }
    if (cmd == "seconds") {
        double s = 0;
        if (t.size() != 2 || !ToNumber(t[1], s) || s < 0) return bad("seconds takes a number");
        AdvanceFrames(static_cast<long long>(std::ceil(s / frameDt_ - 1e-6)));
        return 0;
    }
    if (cmd == "echo") {
        std::printf("%s\n", Join(t, 1, t.size()).c_str());
        return 0;
    }
    if (cmd == "log") {
        std::vector<std::string> lines;
        {
            std::lock_guard<std::mutex> lock(log_->mutex);
            lines.swap(log_->lines);
        }
        for (auto& l : lines) std::printf("log: %s\n", l.c_str());
        return 0;
    }
    if (cmd == "key") {
        if (t.size() != 3 || (t[1] != "down" && t[1] != "up" && t[1] != "tap")) return bad("key down|up|tap KEY");
        if (!devices_.key) return bad("keys are not available in this build");
        std::string err = devices_.key(t[1], t[2]);
        return err.empty() ? 0 : bad(err);
    }
    if (cmd == "pointer") {
        double x = 0, y = 0;
        if (t.size() != 4 || (t[1] != "down" && t[1] != "move" && t[1] != "up" && t[1] != "click") ||
            !ToNumber(t[2], x) || !ToNumber(t[3], y))
            return bad("pointer down|move|up|click X Y");
        if (!devices_.pointer) return bad("pointer input is not available in this build");
        std::string err = devices_.pointer(t[1], static_cast<float>(x), static_cast<float>(y));
        return err.empty() ? 0 : bad(err);
    }
    if (cmd == "click" || cmd == "press" || cmd == "release") {
        if (t.size() < 2) return bad(cmd + " PATH");
        std::string path = Join(t, 1, t.size());
        GameObject* go = FindByPath(path);
        if (!go) return bad("no object at \"" + path + "\"");
        if (!devices_.uiPointer) return bad("UI pointer input is not available in this build");
        std::string err = devices_.uiPointer(cmd, go);
        return err.empty() ? 0 : bad(err);
    }
    if (cmd == "drag") {
        double f[4];
        if (t.size() < 6) return bad("drag PATH FROMX FROMY TOX TOY");
        for (int i = 0; i < 4; ++i)
            if (!ToNumber(t[t.size() - 4 + static_cast<size_t>(i)], f[i])) return bad("drag PATH FROMX FROMY TOX TOY");
        std::string path = Join(t, 1, t.size() - 4);
        GameObject* go = FindByPath(path);
        if (!go) return bad("no object at \"" + path + "\"");
        if (!devices_.uiDrag) return bad("UI pointer input is not available in this build");
        std::string err = devices_.uiDrag(go, static_cast<float>(f[0]), static_cast<float>(f[1]), static_cast<float>(f[2]),
                                          static_cast<float>(f[3]));
        return err.empty() ? 0 : bad(err);
    }
    if (cmd == "screenshot") {
        if (t.size() != 2) return bad("screenshot FILE");
        if (!devices_.screenshot) return bad("screenshots are not available (no renderer in this run)");
        std::string err = devices_.screenshot(t[1]);
        return err.empty() ? 0 : bad(err);
    }
    if (cmd == "set" || cmd == "call") {
        // PATH is everything before the Type.member token.
        size_t m = 1;
        while (m < t.size() && !(IsMemberRef(t[m]) && !tokens[m].quoted)) ++m;
        if (m >= t.size() || m == 1) return bad(cmd + " PATH Type." + (cmd == "set" ? "field VALUE" : "Method [ARG]"));
        std::string path = Join(t, 1, m);
        GameObject* go = FindByPath(path);
        if (!go) return bad("no object at \"" + path + "\"");
        std::string type = t[m].substr(0, t[m].find('.'));
        std::string member = t[m].substr(t[m].find('.') + 1);
        Component* c = go->GetComponentByName(type);
        if (!c) return bad("\"" + path + "\" has no " + type);
        const TypeInfo* info = TypeRegistry::Find(type);
        std::string arg = Join(t, m + 1, t.size());
        if (cmd == "set") {
            if (!info || !info->fields.count(member)) return bad(type + " has no field " + member);
            const auto& f = info->fields.find(member)->second;
            if (!f.set) return bad(type + "." + member + " is read-only");
            if (!f.set(c, arg)) return bad("\"" + arg + "\" is not a valid value for " + type + "." + member);
            return 0;
        }
        if (!info || !info->methods.count(member)) return bad(type + " has no operation " + member);
        const auto& op = info->methods.find(member)->second;
        if (op.takesArgument && m + 1 >= t.size()) return bad(type + "." + member + " needs an argument");
        if (!op.call(c, arg)) return bad("\"" + arg + "\" is not a valid argument for " + type + "." + member);
        return 0;
    }
    if (cmd == "prefs" && t.size() >= 3 && t[1] == "set") {
        if (t.size() < 5 || (t[2] != "int" && t[2] != "float")) return bad("prefs set int|float KEY VALUE");
        std::string key = Join(t, 3, t.size() - 1);
        double v = 0;
        if (!ToNumber(t.back(), v)) return bad("\"" + t.back() + "\" is not a number");
        if (t[2] == "int") {
            if (v != std::floor(v) || v < -2147483648.0 || v > 2147483647.0) return bad("not a 32-bit whole number");
            PlayerPrefs::SetInt(key, static_cast<int>(v));
        } else {
            PlayerPrefs::SetFloat(key, static_cast<float>(v));
        }
        return 0;
    }
    if (cmd == "expect") return Expect(tokens, line);

    std::string error;
    auto value = Query(tokens, error);
    if (!value) return bad(error);
    std::printf("%s = %s\n", line.c_str(), value->c_str());
    return 0;
}

std::optional<std::string> ScriptRunner::Query(const std::vector<Token>& tokens, std::string& error) {
    std::vector<std::string> t;
    for (const auto& k : tokens) t.push_back(k.text);
    if (t.empty()) {
        error = "empty query";
        return std::nullopt;
    }
    const std::string& cmd = t[0];
    if (cmd == "get") {
        size_t m = 1;
        while (m < t.size() && !(IsMemberRef(t[m]) && !tokens[m].quoted)) ++m;
        if (m >= t.size() || m == 1 || m + 1 != t.size()) {
            error = "get PATH Type.field";
            return std::nullopt;
        }
        std::string path = Join(t, 1, m);
        GameObject* go = FindByPath(path);
        if (!go) {
            error = "no object at \"" + path + "\"";
            return std::nullopt;
        }
        std::string type = t[m].substr(0, t[m].find('.'));
        std::string member = t[m].substr(t[m].find('.') + 1);
        if (type == "GameObject") {
            if (member == "name") return go->name;
            if (member == "tag") return go->tag;
            if (member == "activeSelf") return ToText(go->activeSelf());
            if (member == "activeInHierarchy") return ToText(go->activeInHierarchy());
            if (member == "childCount") return ToText(go->transform()->childCount());
        }
        if (type == "Transform") {
            Transform* tr = go->transform();
            if (member == "position") return ToText(tr->position());
            if (member == "localPosition") return ToText(tr->localPosition());
            if (member == "eulerAngles") return ToText(tr->eulerAngles());
            if (member == "localEulerAngles") return ToText(tr->localEulerAngles());
            if (member == "localScale") return ToText(tr->localScale());
            if (member == "x") return ToText(tr->position().x);
            if (member == "y") return ToText(tr->position().y);
            if (member == "z") return ToText(tr->position().z);
        }
        Component* c = go->GetComponentByName(type);
        const TypeInfo* info = TypeRegistry::Find(type);
        if (!c) {
            error = "\"" + path + "\" has no " + type;
            return std::nullopt;
        }
        if (info && info->fields.count(member)) return info->fields.find(member)->second.get(c);
        // Every component can be switched on and off.
        if (member == "enabled") return ToText(c->enabled());
        error = type + " has no field " + member;
        return std::nullopt;
    }
    if (cmd == "exists") return ToText(FindByPath(Join(t, 1, t.size())) != nullptr);
    if (cmd == "text" || cmd == "active") {
        std::string path = Join(t, 1, t.size());
        GameObject* go = FindByPath(path);
        if (!go) {
            error = "no object at \"" + path + "\"";
            return std::nullopt;
        }
        if (cmd == "active") return ToText(go->activeInHierarchy());
        // The text of the first component with a "text" field, on the object or below it.
        std::vector<Transform*> queue{go->transform()};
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
    if (cmd == "prefs" && t.size() >= 3) {
        if (t[1] == "has") return ToText(PlayerPrefs::HasKey(Join(t, 2, t.size())));
        if (t[1] == "get" && t.size() >= 4 && t[2] == "int") return ToText(PlayerPrefs::GetInt(Join(t, 3, t.size())));
        if (t[1] == "get" && t.size() >= 4 && t[2] == "float")
            return ToText(PlayerPrefs::GetFloat(Join(t, 3, t.size())));
        error = "prefs get int|float KEY, prefs has KEY";
        return std::nullopt;
    }
    if (cmd == "scene" && t.size() == 1) return SceneManager::activeSceneName();
    error = "unknown command \"" + cmd + "\"";
    return std::nullopt;
}

int ScriptRunner::Expect(const std::vector<Token>& tokens, const std::string& line) {
    size_t opAt = 1;
    while (opAt < tokens.size() && !(IsOp(tokens[opAt].text) && !tokens[opAt].quoted)) ++opAt;
    if (opAt >= tokens.size() || opAt == 1 || opAt + 1 >= tokens.size()) {
        std::fprintf(stderr, "script: %s: expect <query> <op> <value>\n", line.c_str());
        return 2;
    }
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
    if (!actual) {
        std::fprintf(stderr, "script: %s: %s\n", line.c_str(), error.c_str());
        return 2;
    }
    double a = 0, e = 0;
    bool numeric = ToNumber(*actual, a) && ToNumber(expected, e);
    bool ok = false;
    if (op == "~=") {
        double tol = 1e-3;
        if (!tolerance.empty() && !ToNumber(tolerance, tol)) {
            std::fprintf(stderr, "script: %s: bad tolerance\n", line.c_str());
            return 2;
        }
        ok = numeric && std::fabs(a - e) <= tol;
    } else if (numeric) {
        ok = op == "==" ? a == e : op == "!=" ? a != e : op == "<" ? a < e : op == "<=" ? a <= e : op == ">" ? a > e : a >= e;
    } else {
        int c = actual->compare(expected);
        ok = op == "==" ? c == 0 : op == "!=" ? c != 0 : op == "<" ? c < 0 : op == "<=" ? c <= 0 : op == ">" ? c > 0 : c >= 0;
    }
    std::string queryText;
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

}  // namespace dravenna
