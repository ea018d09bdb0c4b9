/*
 * Turns the command line into a HostOptions, or into a one-line message for the user. Arguments
 * walks argv once from front to back, and ParseOptions asks it for a name and then, for options
 * that take one, a value. Each value is checked and stored as it is met, while rules between
 * options wait until the last argument, so --script, --backend and --shots may come in any order.
 * After a failure the options hold whatever was stored before it.
 */
#include "host/Options.h"

#include <charconv>
#include <string_view>

namespace {

struct ScreenSize {
    std::string_view name;
    int width;
    int height;
};

// The screens the device comes with.
constexpr ScreenSize kScreens[] = {{"240x320", 240, 320}, {"320x240", 320, 240}, {"480x640", 480, 640}};
// The --scale message and the usage text spell this limit out as 8, so all three have to change
// together.
constexpr int kMaxScale = 8;

// from_chars stops at the first character that is not part of the number, so the end test is what
// refuses "2x": it reads 2 and stops at the x. "0" and "9" fail the range test, and on failure
// scale keeps its old value.
bool ParseScale(std::string_view text, int& scale) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > kMaxScale) {
        return false;
    }
    scale = value;
    return true;
}

bool ParseScreen(std::string_view text, HostOptions& options) {
    for (const ScreenSize& screen : kScreens) {
        if (text == screen.name) {
            options.screenWidth = screen.width;
            options.screenHeight = screen.height;
            return true;
        }
    }
    return false;
}

// Splits "--name=value"; a bare "--name" takes the next argument.
class Arguments {
public:
    // The names and values handed out are views into argv, so they are good only as long as its
    // strings are.
    Arguments(int argc, const char* const* argv) : m_argc(argc), m_argv(argv) {}
    bool Next(std::string_view& name) {
        if (m_index >= m_argc) {
            return false;
        }
        std::string_view argument(m_argv[m_index++]);
        std::size_t equals = argument.find('=');
        // Only the first "=" splits, so "--device=a=b" gives the name "--device" and the value
        // "a=b".
        if (argument.starts_with("--") && equals != std::string_view::npos) {
            name = argument.substr(0, equals);
            m_inline = argument.substr(equals + 1);
            m_hasInline = true;
        } else {
            name = argument;
            m_hasInline = false;
        }
        return true;
    }
    bool Value(std::string_view& value) {
        // An inline value goes first and is handed out once; otherwise the next argument is used
        // up as it stands, even when it begins with "--".
        if (m_hasInline) {
            value = m_inline;
            m_hasInline = false;
            return true;
        }
        if (m_index >= m_argc) {
            return false;
        }
        value = m_argv[m_index++];
        return true;
    }

private:
    int m_argc;
    const char* const* m_argv;
    int m_index = 1;
    std::string_view m_inline;
    bool m_hasInline = false;
};

}  // namespace

bool ParseOptions(int argc, const char* const* argv, HostOptions& options, std::string& error) {
    Arguments arguments(argc, argv);
    std::string_view name;
    // The default back end is already Sdl, so this flag is needed to tell an explicit "--backend
    // sdl" from no choice at all.
    bool backendChosen = false;
    bool shotsChosen = false;
    while (arguments.Next(name)) {
        std::string_view value;
        const std::string option(name);
        if (name == "--help" || name == "-h") {
            options.help = true;
            continue;
        }
        // The last else below takes whatever is left as --shots, so a new option needs a name here
        // and a branch of its own there; with only the name, its value would land in shots.
        const bool known = name == "--device" || name == "--card" || name == "--screen" || name == "--scale" ||
                           name == "--backend" || name == "--script" || name == "--shots";
        if (!known) {
            error = "unknown option " + option + " (see --help)";
            return false;
        }
        // "--script=" is refused like a missing value, which lets an empty options.script mean
        // that no script was given.
        if (!arguments.Value(value) || value.empty()) {
            error = option + " needs a value (see --help)";
            return false;
        }
        if (name == "--device") {
            options.device = std::filesystem::path(value);
        } else if (name == "--card") {
            options.cards.emplace_back(value);
        } else if (name == "--screen") {
            if (!ParseScreen(value, options)) {
                error = "--screen " + std::string(value) + ": the screen is 240x320, 320x240 or 480x640";
                return false;
            }
        } else if (name == "--scale") {
            if (!ParseScale(value, options.scale)) {
                error = "--scale " + std::string(value) + ": the scale is a whole number from 1 to 8";
                return false;
            }
        } else if (name == "--backend") {
            if (value == "sdl") {
                options.backend = BackendChoice::Sdl;
            } else if (value == "headless") {
                options.backend = BackendChoice::Headless;
            } else {
                error = "--backend " + std::string(value) + ": the back end is sdl or headless";
                return false;
            }
            backendChosen = true;
        } else if (name == "--script") {
            options.script = value;
        } else {
            options.shots = value;
            shotsChosen = true;
        }
    }
    // Help wins over the checks below, so "--help --shots d" succeeds.
    if (options.help) {
        return true;
    }
    if (!options.script.empty()) {
        if (backendChosen && options.backend == BackendChoice::Sdl) {
            error = "--script runs on the headless back end, not in a window";
            return false;
        }
        options.backend = BackendChoice::Headless;
    } else if (options.backend == BackendChoice::Headless) {
        error = "--backend headless needs --script FILE: nothing else gives it input";
        return false;
    } else if (shotsChosen) {
        // shots has a default of ".", so only the flag shows that the option was given.
        error = "--shots DIR goes with --script FILE";
        return false;
    }
    return true;
}

std::string OptionsUsage() {
    return "usage: nerika [OPTION...]\n"
           "Starts Nerika, the Japanese-English dictionary, in a window (SDL2).\n"
           "\n"
           "  --device DIR      the device root (default: $NERIKA_DEVICE, else\n"
           "                    ${XDG_DATA_HOME:-~/.local/share}/nerika); scripts/build-data fills it\n"
           "  --card DIR        mount DIR as a storage card (repeatable)\n"
           "  --screen WxH      240x320 (default), 320x240 or 480x640\n"
           "  --scale N         window pixels per screen pixel, 1 to 8 (default 2)\n"
           "  --backend NAME    sdl (default) or headless (with --script)\n"
           "  --script FILE     run the actions of FILE without a window, then quit\n"
           "  --shots DIR       where the script's \"shot NAME\" writes NAME.png (default .)\n"
           "  --help            this text\n"
           "\n"
           "Script lines: tap X Y | key NAME [hold MS] | type TEXT | wait MS | shot NAME |\n"
           "rotate | switch-app | return-app | cancel; blank lines and # comments are skipped.\n"
           "Key names: F1 F2 Return Escape Up Down Left Right PageUp PageDown Backspace 0-9 A-Z.\n"
           "In the window: the mouse is the stylus, Esc the Back key, F1/F2 the soft keys,\n"
           "Ctrl+R turns the screen.\n";
}
