#pragma once
// Making written files survive a power cut: a file's bytes are flushed to the
// disk before it is renamed into place or reported, and after a rename the
// folder's entry is flushed too. Any thread.

#include <cstdio>
#include <string>

namespace ve {

/// Flushes the stream's buffer and the file's bytes to the disk; false when
/// either fails. The stream stays open.
bool syncStream(std::FILE* stream);

/// Flushes the stream's buffer and starts writing its bytes to the disk without
/// waiting; a later syncPath waits for them. False when the flush fails.
bool startWriteback(std::FILE* stream);

/// Flushes the file or folder at `path` to the disk; false when it cannot be
/// opened or flushed.
bool syncPath(const std::string& path);

/// Flushes the folder holding `path` (its entries, such as a rename into it);
/// false when the folder cannot be opened or flushed.
bool syncParentFolder(const std::string& path);

/// A name for a temporary file beside `path`, unique within this machine at
/// this moment: `path` + ".tmp." + process id + "." + a per-process counter.
std::string uniqueTempName(const std::string& path);

/// True for names that uniqueTempName makes (a leftover of a write that was
/// killed midway).
bool isUniqueTempName(const std::string& name);

}  // namespace ve
