#pragma once
// The automation runner: drives the game from a list of commands (a file or --exec), between
// frames, on a fixed frame time. Used by acceptance tests and for reproducing bugs. The commands
// and their usage live in one table (ScriptRunner::Usage(), or the command "help", lists them).
//
// Queries print "<query> = <value>". Paths with spaces go in double quotes. A failed expectation
// exits with 1, a bad command, path or number with 2.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vorin {
class GameObject;
class Component;
class TypeInfo;
}

namespace dravenna {

struct ScriptDevices {
    // Each returns an empty string on success or a reason ("not available", "unknown key").
    std::function<std::string(const std::string& action, const std::string& key)> key;
    std::function<std::string(const std::string& action, float x, float y)> pointer;
    std::function<std::string(const std::string& action, vorin::GameObject* target)> uiPointer;
    // Drags a finger across a UI object from one point to another, given as fractions of its
    // rectangle (0,0 bottom-left .. 1,1 top-right), over a few frames.
    std::function<std::string(vorin::GameObject* target, float fromX, float fromY, float toX, float toY)> uiDrag;
    std::function<std::string(const std::string& file)> screenshot;
};

class ScriptRunner {
public:
    // Scripts longer than this are refused: a script is a list of commands, never a data file.
    static constexpr std::size_t kMaxScriptBytes = 1 << 20;
    // The most one frames or seconds command may advance: about 46 hours at 60 frames a second.
    static constexpr long long kMaxFramesPerCommand = 10000000;

    ScriptRunner(std::function<void()> stepFrame, float frameDt, ScriptDevices devices);
    ~ScriptRunner();

    // Reads a script file: a regular file of at most kMaxScriptBytes. False with a reason.
    static bool ReadScript(const std::string& path, std::string& text, std::string& error);
    // Splits a script into commands: lines, or ';' in an --exec string; '#' starts a comment.
    // A leading UTF-8 byte order mark is skipped.
    static std::vector<std::string> SplitCommands(const std::string& text, bool semicolons);
    // One line per command: its form and what it does.
    static std::string Usage();

    // Asked between frames; a non-zero answer stops the script with that exit code (the window
    // was closed, the process was told to stop).
    void StopWhen(std::function<int()> stop) { stop_ = std::move(stop); }

    // Runs every command in order. 0 when all passed, 1 on a failed expectation, 2 on a bad command.
    int Run(const std::vector<std::string>& commands);

    struct Token {
        std::string text;
        bool quoted;
    };
    struct Command;

private:
    // "PATH Type.member": the object, its component and the type's registered members.
    struct MemberRef {
        std::string path, type, member;
        vorin::GameObject* object = nullptr;
        vorin::Component* component = nullptr;
        const vorin::TypeInfo* info = nullptr;
        std::size_t next = 0;  // index of the first token after Type.member
    };

    static std::vector<Token> Tokenize(const std::string& line);
    static std::span<const Command> Commands();  // the table
    static const Command* Find(const std::string& name);
    int Execute(const std::vector<Token>& tokens, const std::string& line);
    // Evaluates a query command; nullopt with `error` set when it cannot.
    std::optional<std::string> Query(const std::vector<Token>& tokens, std::string& error);
    bool ParseMemberRef(const std::vector<Token>& tokens, MemberRef& out, std::string& error) const;
    int AdvanceFrames(long long n);

    // Commands (see the table in ScriptRunner.cpp).
    int Scene(const std::vector<Token>& t);
    int Frames(const std::vector<Token>& t);
    int Seconds(const std::vector<Token>& t);
    int Echo(const std::vector<Token>& t);
    int Log(const std::vector<Token>& t);
    int Write(const std::vector<Token>& t);
    int Help(const std::vector<Token>& t);
    int Key(const std::vector<Token>& t);
    int Pointer(const std::vector<Token>& t);
    int UiPointer(const std::vector<Token>& t);
    int Drag(const std::vector<Token>& t);
    int Screenshot(const std::vector<Token>& t);
    int Set(const std::vector<Token>& t);
    int Call(const std::vector<Token>& t);
    int Prefs(const std::vector<Token>& t);
    int Expect(const std::vector<Token>& t);
    // Queries.
    std::optional<std::string> Get(const std::vector<Token>& t, std::string& error);
    std::optional<std::string> Exists(const std::vector<Token>& t, std::string& error);
    std::optional<std::string> Logged(const std::vector<Token>& t, std::string& error);
    std::optional<std::string> TextOf(const std::vector<Token>& t, std::string& error);
    std::optional<std::string> Active(const std::vector<Token>& t, std::string& error);
    std::optional<std::string> PrefsQuery(const std::vector<Token>& t, std::string& error);
    std::optional<std::string> SceneName(const std::vector<Token>& t, std::string& error);

    // Reports a bad command: the line, why, and the command's usage.
    int Bad(const std::string& why) const;

    std::function<void()> step_;
    float frameDt_;
    ScriptDevices devices_;
    std::function<int()> stop_;
    int stopCode_ = 0;
    const std::string* line_ = nullptr;     // the command being run, for messages
    const Command* command_ = nullptr;      // its table entry
    int logListener_ = 0;
    struct LogBuffer;
    std::unique_ptr<LogBuffer> log_;
};

}  // namespace dravenna
