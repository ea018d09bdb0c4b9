// UiDriver::StartNerika: the system's own entry point, in a library of its own so that tests of
// the layer link the driver without the system.
#include "core/NerikaMain.h"
#include "tests/support/UiDriver.h"

bool UiDriver::StartNerika() {
    return Start([](wce::HINSTANCE instance) {
        static wce::WCHAR commandLine[] = u"";
        return NerikaWinMain(instance, nullptr, commandLine, wce::SW_SHOW);
    });
}
