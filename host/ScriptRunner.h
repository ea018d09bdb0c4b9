#pragma once
// Runs the actions of a --script file on a headless session, one after another, each until the
// system is idle again.
#include <filesystem>
#include <string>

#include "host/HeadlessSession.h"
#include "host/Script.h"

class ScriptRunner {
public:
    ScriptRunner(HeadlessSession& session, const Script& script, std::filesystem::path shots)
        : m_session(session), m_script(script), m_shots(std::move(shots)) {}

    // False with "FILE:LINE: reason" in error at the first action that cannot be done.
    bool Run(std::string& error);

private:
    bool RunAction(const ScriptAction& action, std::string& reason);

    HeadlessSession& m_session;
    const Script& m_script;
    std::filesystem::path m_shots;
};
