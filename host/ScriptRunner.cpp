/*
 * Carries out a parsed script against a HeadlessSession. Run takes the actions in order and stops
 * at the first that fails, putting the file and line in front of the reason RunAction gave.
 * RunAction makes the session call for the action and passes its result through settled, except
 * for a shot, which fails only when the picture cannot be written.
 */
#include "host/ScriptRunner.h"

bool ScriptRunner::Run(std::string& error) {
    for (const ScriptAction& action : m_script.Actions()) {
        std::string reason;
        // Tested before each action and not after the last, so a script whose final line ends the
        // program succeeds, while a line after that one fails.
        if (!m_session.Running()) {
            error = m_script.Where(action) + "the program has ended before this line";
            return false;
        }
        if (!RunAction(action, reason)) {
            error = m_script.Where(action) + reason;
            return false;
        }
    }
    return true;
}

bool ScriptRunner::RunAction(const ScriptAction& action, std::string& reason) {
    // A line that ends the program (Quit) is done when the program has ended.
    auto settled = [&](bool idle) {
        if (!idle && m_session.Running()) {
            reason = "the program did not come to rest";
            return false;
        }
        return true;
    };
    switch (action.kind) {
        case ScriptAction::Kind::Tap:
            // The size is asked for at each tap, as an earlier line may have rotated the screen.
            // On 240x320 the last good position is 239, 319; the parser has already refused
            // negative ones.
            if (action.x >= m_session.Width() || action.y >= m_session.Height()) {
                reason = "tap " + std::to_string(action.x) + " " + std::to_string(action.y) + " is off the " +
                         std::to_string(m_session.Width()) + "x" + std::to_string(m_session.Height()) + " screen";
                return false;
            }
            return settled(m_session.Tap(action.x, action.y));
        case ScriptAction::Kind::Key:
            return settled(m_session.Key(action.key, action.milliseconds));
        case ScriptAction::Kind::Type:
            return settled(m_session.Type(action.text));
        case ScriptAction::Kind::Wait:
            return settled(m_session.Advance(action.milliseconds));
        case ScriptAction::Kind::Shot: {
            const std::filesystem::path path = m_shots / (action.text + ".png");
            if (!m_session.SaveScreenshot(path)) {
                reason = "cannot write " + path.string();
                return false;
            }
            return true;
        }
        case ScriptAction::Kind::Rotate:
            return settled(m_session.Rotate());
        case ScriptAction::Kind::SwitchApp:
            return settled(m_session.SwitchApp());
        case ScriptAction::Kind::ReturnApp:
            return settled(m_session.ReturnApp());
        case ScriptAction::Kind::Cancel:
            return settled(m_session.PlatformCancel());
    }
    reason = "unknown action";
    return false;
}
