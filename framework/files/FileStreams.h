// The file streams: a MemoryStream bound to one file, filled when made or
// written when destroyed.
//   IFileStream  fills from a file deciphered with the data-file cipher
//   OFileStream  enciphers and writes the whole buffer when destroyed
//   IFStream     fills from a file as it is
//   OFStream     writes the buffer as it is when destroyed
// A key length of 0 selects the user-identifier key. Made on the stack for one
// load or one save; main thread. A read first waits for the save writer when it
// still has to write the file; a write made while a SaveWriter::Batch is open
// goes into the batch (see SaveWriter.h).
//
// Never give these streams a ".cpt" name: the engine's reader already deciphers
// such a file with the built-in key, and the stream would decipher it again.
#pragma once

#include <string>
#include <vector>

#include "framework/files/MemoryStream.h"

class IFileStream : public MemoryStream {
public:
    // Reads the whole file through the engine's file utilities (search paths
    // apply; absolute paths as they are) and deciphers it under the key. A
    // missing, empty, undecipherable or empty-plain file leaves the stream empty
    // and good: the caller's first read comes short.
    explicit IFileStream(const char* fileName, const void* key = nullptr, unsigned keyLength = 0);
};

class OFileStream : public MemoryStream {
public:
    // An empty stream bound to the file; copies the key (none for length 0).
    explicit OFileStream(const char* fileName, const void* key = nullptr, unsigned keyLength = 0);
    // Enciphers the whole buffer (an empty one gives the 8-byte frame of the empty
    // text) and writes it whole: the file is replaced atomically, so a failed
    // write keeps the previous file. The name goes through the engine's lookup
    // (an absolute path, as every caller gives, stays as it is).
    virtual ~OFileStream();

    OFileStream(const OFileStream&) = delete;
    OFileStream& operator=(const OFileStream&) = delete;

private:
    std::string fileName_;
    std::vector<unsigned char> key_;
};

class IFStream : public MemoryStream {
public:
    // Reads the whole file through the engine's file utilities as it is; a
    // missing or empty file gives an empty, good stream.
    explicit IFStream(const char* fileName);
};

class OFStream : public MemoryStream {
public:
    // An empty stream bound to the file.
    explicit OFStream(const char* fileName);
    // Writes the buffer unchanged under the name as given (no lookup), replacing
    // the file atomically.
    virtual ~OFStream();

    OFStream(const OFStream&) = delete;
    OFStream& operator=(const OFStream&) = delete;

private:
    std::string fileName_;
};
