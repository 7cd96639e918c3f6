#pragma once

#include <optional>

// "--help" and "--version", the only words the command line adds to its switches: the
// usage or the version goes to standard output before anything needs a display or a
// window. The exit code when a word of the command line is one of them, else nothing.
std::optional<int> RunInformationSwitch(int argc, char* argv[]);
