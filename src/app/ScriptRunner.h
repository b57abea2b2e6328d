#pragma once
// The automation runner: drives the game from a list of commands (a file or --exec), between
// frames, on a fixed frame time. Used by acceptance tests and for reproducing bugs.
//
//   scene NAME | frames N | seconds S
//   key down|up|tap KEY | pointer down|move|up|click X Y | click PATH | press PATH | release PATH
//   drag PATH FROMX FROMY TOX TOY   (fractions of the object's rectangle)
//   call PATH Type.Method [ARG] | get PATH Type.field | set PATH Type.field VALUE
//   text PATH | active PATH | exists PATH
//   prefs get int|float KEY | prefs set int|float KEY VALUE | prefs has KEY
//   expect <query> <op> <value> [tolerance]     ops: == != < <= > >= ~=
//   screenshot FILE | log | echo TEXT
//
// Queries print "<query> = <value>". Paths with spaces go in double quotes. A failed expectation
// exits with 1, a bad command or path with 2.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vorin {
class GameObject;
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
    ScriptRunner(std::function<void()> stepFrame, float frameDt, ScriptDevices devices);
    ~ScriptRunner();

    // Splits a script into commands: lines, or ';' in an --exec string; '#' starts a comment.
    static std::vector<std::string> SplitCommands(const std::string& text, bool semicolons);

    // Runs every command in order. 0 when all passed, 1 on a failed expectation, 2 on a bad command.
    int Run(const std::vector<std::string>& commands);

private:
    struct Token {
        std::string text;
        bool quoted;
    };
    static std::vector<Token> Tokenize(const std::string& line);
    int Execute(const std::vector<Token>& tokens, const std::string& line);
    // Evaluates a query command; nullopt with `error` set when it cannot.
    std::optional<std::string> Query(const std::vector<Token>& tokens, std::string& error);
    int Expect(const std::vector<Token>& tokens, const std::string& line);
    void AdvanceFrames(long long n);

    std::function<void()> step_;
    float frameDt_;
    ScriptDevices devices_;
    int logListener_ = 0;
    struct LogBuffer;
    std::unique_ptr<LogBuffer> log_;
};

}  // namespace dravenna
