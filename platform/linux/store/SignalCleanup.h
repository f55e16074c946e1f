// Removal of a private copy of the store when a signal ends the process before it is given up.
#pragma once

#include <string>

// Until ForgetOnSignal(folder), a SIGHUP, SIGINT, SIGTERM or SIGPIPE that would end the process
// first removes the database `file` in `folder`, the files the database engine keeps beside it,
// and the folder; the process then ends by the signal as it would have. A signal that the process
// ignores or handles itself is left as it is. False when the folder cannot be taken on (its path
// is too long, or too many are already), which costs only the removal on a signal.
bool RemoveOnSignal(const std::string& folder, const std::string& file);
void ForgetOnSignal(const std::string& folder);
