// The journal benchmark's store: where ten years of journal go, and what they take there.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/RegistryApi.h"
#include "platform/Types.h"

class BenchStore {
  public:
    virtual ~BenchStore() = default;
    // The registry that the journal's reads and writes go to, as the program's would.
    virtual RegistryApi& Api() = 0;
    // Where the store is, for the report.
    virtual std::string Where() const = 0;
    // Makes what was written final (a log folded into its file, say).
    virtual void Settle() {}
    // The bytes the store takes for the journal and the counters, and what they are.
    virtual std::uint64_t Size() = 0;
    virtual std::string SizeMeaning() const = 0;
};

// The CPU time this process has used, in milliseconds.
double ProcessCpuMs();
// The system's local clock, which every counted second reads.
LocalMoment SystemClockNow();

// The store of this system; `where` is the place asked for on the command line, or empty.
std::unique_ptr<BenchStore> MakeBenchStore(const std::string& where);
