#pragma once
// The actions of a --script file, one a line:
//   tap X Y | key NAME [hold MS] | type TEXT | wait MS | shot NAME | rotate | switch-app | return-app | cancel
// Blank lines and lines starting with "#" are skipped.
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Types.h"

struct ScriptAction {
    enum class Kind { Tap, Key, Type, Wait, Shot, Rotate, SwitchApp, ReturnApp, Cancel };
    Kind kind = Kind::Wait;
    int line = 0;                 // 1-based line in the file
    int x = 0;                    // tap
    int y = 0;                    // tap
    wce::UINT key = 0;            // key: the device key
    wce::DWORD milliseconds = 0;  // key: how long it is held (0 = press and release); wait
    std::string text;             // type: the text; shot: the picture's name
};

class Script {
public:
    // Reads the file; false with "FILE:LINE: reason" (or "FILE: reason") in error.
    bool Load(const std::string& fileName, std::string& error);
    // Reads the text of a file named fileName (for messages only).
    bool Parse(std::string_view text, const std::string& fileName, std::string& error);

    const std::vector<ScriptAction>& Actions() const { return m_actions; }
    const std::string& FileName() const { return m_fileName; }
    // "FILE:LINE: " of an action, for the messages of a run.
    std::string Where(const ScriptAction& action) const;

    // The device keys and shift state that type one character; false when it cannot be typed.
    static bool KeysOfCharacter(char character, wce::UINT& key, bool& shift);

private:
    bool ParseLine(std::string_view line, int number, std::string& reason);

    std::string m_fileName;
    std::vector<ScriptAction> m_actions;
};
