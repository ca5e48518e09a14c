#include "engine/automation/ScriptRunner.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/ResetRegistry.h"

namespace engine {

ScriptRunner& ScriptRunner::Get() {
    static ScriptRunner runner;
    return runner;
}

void ScriptRunner::Clear() {
    lines_.clear();
    next_ = 0;
    step_ = nullptr;
    current_ = nullptr;
    failed_ = false;
    error_.clear();
}

bool ScriptRunner::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Clear();
        source_ = path;
        failed_ = true;
        error_ = "kartrace: script " + path + ": cannot be read";
        std::fprintf(stderr, "%s\n", error_.c_str());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return LoadText(text.str(), path);
}

bool ScriptRunner::LoadText(const std::string& text, const std::string& source) {
    Clear();
    source_ = source;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::istringstream words(raw);
        Line line;
        line.number = number;
        line.text = raw;
        if (!(words >> line.command) || line.command[0] == '#') continue;
        for (std::string word; words >> word;) line.args.push_back(word);
        lines_.push_back(std::move(line));
    }
    for (const Line& line : lines_)
        if (!ScriptCommands::Find(line.command)) {
            Fail(line, "unknown command");
            return false;
        }
    return true;
}

void ScriptRunner::Fail(const Line& line, const std::string& message) {
    failed_ = true;
    error_ = "kartrace: script " + source_ + ":" + std::to_string(line.number) + ": " + line.text + ": " + message;
    std::fprintf(stderr, "%s\n", error_.c_str());
    step_ = nullptr;
    next_ = lines_.size();
    Application::Quit();
}

void ScriptRunner::OnFrameBegin() {
    if (failed_) return;
    if (!step_) {
        if (next_ >= lines_.size()) return;
        current_ = &lines_[next_++];
        std::string error;
        step_ = (*ScriptCommands::Find(current_->command))(current_->args, error);
        if (!step_) {
            Fail(*current_, error.empty() ? "bad arguments" : error);
            return;
        }
    }
    std::string error;
    const ScriptCommands::Status status = step_(error);
    if (status == ScriptCommands::Status::Running) return;
    step_ = nullptr;
    if (status == ScriptCommands::Status::Failed) Fail(*current_, error);
}

void ScriptRunner::OnShutdown() {
    // The outcome stays readable after the run ends; only the running command goes.
    step_ = nullptr;
}

namespace {
const bool reset [[maybe_unused]] = ResetRegistry::Add([] { ScriptRunner::Get().Clear(); });
}  // namespace

}  // namespace engine
