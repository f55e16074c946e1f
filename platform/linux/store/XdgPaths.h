// Where the Linux build keeps its files, after the XDG base directory rules.
#pragma once

#include <string>

// $XDG_DATA_HOME when it is an absolute path, otherwise ~/.local/share.
std::string XdgDataHome();
// $XDG_CONFIG_HOME when it is an absolute path, otherwise ~/.config.
std::string XdgConfigHome();

// The store: <data home>/sekundar/registry.sqlite3.
std::string DefaultStorePath();
// The autostart entry: <config home>/autostart/sekundar.desktop.
std::string DefaultAutostartPath();
