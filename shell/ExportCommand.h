// --export: the usage journal on the standard output, as CSV or JSON, for spreadsheets and scripts.
#pragma once

#include <map>
#include <string>

#include "platform/CommandLineApi.h"

// Whether `value` is a date that --from and --to take: "YYYY-MM-DD", a day that exists.
bool IsExportDate(const std::string& value);

// Prints the journal's days from the store read without changing it, as CSV ("csv" as `format`)
// or JSON ("json"); the qualifiers "--from" and "--to" narrow the days. kExitFailure with the
// reason on the standard error when there is no store yet or its counters cannot be read, as
// the status command; kExitUsage when --from comes after --to.
int RunExport(CommandLineApi& commandLine, const std::string& format,
              const std::map<std::string, std::string>& qualifiers);
