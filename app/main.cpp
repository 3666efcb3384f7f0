#include "scriptcommand.h"
#include "velkapp.h"

#include <QFile>

int main(int argc, char** argv) {
    QStringList arguments;
    for (int a = 1; a < argc; ++a) {
        arguments << QFile::decodeName(argv[a]);
    }
    // The commands for scripts answer before anything needs a display.
    const ScriptCommand command = ParseScriptCommand(arguments);
    if (command.action != ScriptCommand::Action::Window) {
        return RunScriptCommand(command, argv[0]);
    }
    return AfxWinMain(theApp, argc, argv);
}
