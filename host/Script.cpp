/*
 * Reads a script into a list of ScriptAction. Load reads the file and hands its text to Parse,
 * which cuts it into lines; ParseLine eats one line word by word with NextWord and appends at most
 * one action. Parse goes through the whole text before it returns true, so a caller that checks
 * the result learns of a mistake in the last line before running the first. The line number kept
 * in each action lets Where name the line again during the run.
 */
#include "host/Script.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/backend/KeyMap.h"
#include "platform/user/Messages.h"

namespace {

// The longest hold or wait a line may ask for: ten minutes of the virtual clock.
constexpr long kMaxMilliseconds = 10 * 60 * 1000;
// Only a rough bound, since the parser does not know the screen; ScriptRunner compares the
// position with the real width and height.
constexpr int kMaxCoordinate = 10000;

// Load reads in binary mode, so a line ending in "\r\n" still has its "\r" here; cutting it keeps
// it out of the last word.
std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Cuts the next word off text.
std::string_view NextWord(std::string_view& text) {
    // From "tap 10 20" this returns "tap" and leaves "10 20". The rest is trimmed too, so callers
    // can test rest.empty() to see that nothing follows, and with no words left the result is an
    // empty view.
    text = Trim(text);
    const std::size_t end = text.find_first_of(" \t");
    std::string_view word = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : Trim(text.substr(end));
    return word;
}

// The whole word must be a number from 0 to maximum: "5s" and "-1" are refused, and value is
// written only on success.
bool ParseNumber(std::string_view text, long maximum, long& value) {
    long parsed = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || parsed < 0 || parsed > maximum) {
        return false;
    }
    value = parsed;
    return true;
}

// Slashes are not among the accepted characters, so the name cannot lead out of the shots
// directory when ScriptRunner joins the two.
bool ValidShotName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.';
        if (!plain) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool Script::Load(const std::string& fileName, std::string& error) {
    std::ifstream file(fileName, std::ios::binary);
    if (!file) {
        error = fileName + ": cannot read the script";
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str(), fileName, error);
}

bool Script::Parse(std::string_view text, const std::string& fileName, std::string& error) {
    m_fileName = fileName;
    // After a false return the list holds the actions that came before the bad line.
    m_actions.clear();
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The newline is dropped with its line, so "a\nb\n" counts two lines and not an empty
        // third.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        std::string reason;
        if (!ParseLine(line, number, reason)) {
            error = fileName + ":" + std::to_string(number) + ": " + reason;
            return false;
        }
    }
    return true;
}

bool Script::ParseLine(std::string_view line, int number, std::string& reason) {
    std::string_view rest = Trim(line);
    if (rest.empty() || rest.front() == '#') {
        return true;
    }
    const std::string_view verb = NextWord(rest);
    ScriptAction action;
    action.line = number;
    if (verb == "tap") {
        long x = 0;
        long y = 0;
        // The tests run from left to right, so the first word is X and the second Y. A missing
        // number arrives as an empty word, which ParseNumber refuses.
        if (!ParseNumber(NextWord(rest), kMaxCoordinate, x) || !ParseNumber(NextWord(rest), kMaxCoordinate, y) ||
            !rest.empty()) {
            reason = "tap takes two pixel positions: tap X Y";
            return false;
        }
        action.kind = ScriptAction::Kind::Tap;
        action.x = static_cast<int>(x);
        action.y = static_cast<int>(y);
    } else if (verb == "key") {
        const std::string_view name = NextWord(rest);
        action.kind = ScriptAction::Kind::Key;
        action.key = wce::KeyMap::FromName(name);
        if (action.key == 0) {
            reason = name.empty() ? "key takes a key name: key NAME [hold MS]"
                                  : "unknown key \"" + std::string(name) + "\" (see --help for the names)";
            return false;
        }
        if (!rest.empty()) {
            long hold = 0;
            // "key F1 hold 500" passes as "hold", 500 and an empty rest; without the hold part
            // milliseconds stays 0.
            if (NextWord(rest) != "hold" || !ParseNumber(NextWord(rest), kMaxMilliseconds, hold) || !rest.empty()) {
                reason = "after the key name only \"hold MS\" may follow";
                return false;
            }
            action.milliseconds = static_cast<wce::DWORD>(hold);
        }
    } else if (verb == "type") {
        if (rest.empty()) {
            reason = "type takes the text to type: type TEXT";
            return false;
        }
        // The keys found here are thrown away: the loop only makes sure that each character can be
        // typed, so a failure is reported with its line number while the script is being parsed.
        for (char c : rest) {
            wce::UINT key = 0;
            bool shift = false;
            if (!KeysOfCharacter(c, key, shift)) {
                reason = std::string("cannot type '") + c + "': only letters, digits and spaces";
                return false;
            }
        }
        action.kind = ScriptAction::Kind::Type;
        action.text = std::string(rest);
    } else if (verb == "wait") {
        long milliseconds = 0;
        if (!ParseNumber(NextWord(rest), kMaxMilliseconds, milliseconds) || !rest.empty()) {
            reason = "wait takes milliseconds, 0 to 600000: wait MS";
            return false;
        }
        action.kind = ScriptAction::Kind::Wait;
        action.milliseconds = static_cast<wce::DWORD>(milliseconds);
    } else if (verb == "shot") {
        const std::string_view name = NextWord(rest);
        if (!ValidShotName(name) || !rest.empty()) {
            reason = "shot takes a file name of letters, digits, '-', '_' and '.': shot NAME";
            return false;
        }
        action.kind = ScriptAction::Kind::Shot;
        action.text = std::string(name);
    } else if (verb == "rotate" || verb == "switch-app" || verb == "return-app" || verb == "cancel") {
        if (!rest.empty()) {
            reason = std::string(verb) + " takes nothing after it";
            return false;
        }
        action.kind = verb == "rotate"       ? ScriptAction::Kind::Rotate
                      : verb == "switch-app" ? ScriptAction::Kind::SwitchApp
                      : verb == "return-app" ? ScriptAction::Kind::ReturnApp
                                             : ScriptAction::Kind::Cancel;
    } else {
        reason = "unknown action \"" + std::string(verb) +
                 "\" (tap, key, type, wait, shot, rotate, switch-app, return-app, cancel)";
        return false;
    }
    m_actions.push_back(action);
    return true;
}

std::string Script::Where(const ScriptAction& action) const {
    return m_fileName + ":" + std::to_string(action.line) + ": ";
}

// Letter keys carry the capital's code, and shift makes the difference: 'b' gives 98 - 97 + 65 =
// 66 without shift, 'B' gives 66 with it. On a false return key is left as it was and shift is
// false.
bool Script::KeysOfCharacter(char character, wce::UINT& key, bool& shift) {
    shift = false;
    if (character >= 'a' && character <= 'z') {
        key = static_cast<wce::UINT>(character - 'a' + 'A');
    } else if (character >= 'A' && character <= 'Z') {
        key = static_cast<wce::UINT>(character);
        shift = true;
    } else if (character >= '0' && character <= '9') {
        key = static_cast<wce::UINT>(character);
    } else if (character == ' ') {
        key = wce::VK_SPACE;
    } else {
        return false;
    }
    return true;
}
