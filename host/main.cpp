// nerika: the dictionary program on this host (see host/Host.h and nerika --help).
#include "core/NerikaMain.h"
#include "host/Host.h"
#include "platform/user/User.h"

int main(int argc, char** argv) {
    return RunHost(argc, argv, [](wce::HINSTANCE instance) {
        static wce::WCHAR commandLine[] = u"";
        return NerikaWinMain(instance, nullptr, commandLine, wce::SW_SHOW);
    });
}
