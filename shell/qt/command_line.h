#pragma once

#include <QString>
#include <QStringList>

#include "shell/desktop_options.h"

namespace vemo {

// Reads the program's arguments (program name first, Qt's own options
// already taken out by QApplication) with QCommandLineParser. `help` gets
// the text that --help prints.
DesktopCommand parseCommandLine(const QStringList& arguments, QString& help);

}  // namespace vemo
