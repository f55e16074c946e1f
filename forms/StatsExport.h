// The statistics window's export: the days of a range saved as CSV or JSON where the user chooses.
#pragma once

#include "core/JournalExport.h"
#include "platform/Forms.h"

// Asks for a file with the system's save dialog over `owner` and writes the export of `range`
// there, as CSV or JSON by the type chosen; a write that fails is told in one message and leaves
// any file that was there as it was.
void SaveJournalExport(TForm& owner, const JournalReport& report, const ExportRange& range);
