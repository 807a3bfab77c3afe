#pragma once
// What one dump import did: the scan result, each recognised message in the order it was converted and
// whether the engine took it, and what of the file was not looked at. A partial import is never reported
// as a complete one.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/host/SysExEntry.h"

struct SysExImportReport {
    int scanResult = -1;              // -1, the kind of a single message, or 16
    std::vector<SysExEntry> entries;  // in conversion order (sorted by kind, offset, length)
    std::vector<uint8_t> taken;       // per entry: 1 taken, 0 refused (empty after a check only)
    int imported = 0;
    int refused = 0;
    int bytesRead = 0;            // bytes of the file looked at (at most the read limit)
    int unrecognisedBytes = 0;    // read bytes after the last recognised message
    bool cutAtReadLimit = false;  // the file goes on past the read limit

    // Every message taken and every byte of the file part of one.
    bool complete() const {
        return imported > 0 && refused == 0 && unrecognisedBytes == 0 && !cutAtReadLimit;
    }
    // "The file was successfully loaded." only for a complete import; otherwise what was imported and
    // what was refused or skipped.
    std::string Summary() const;
};
