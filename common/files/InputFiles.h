// The files a program has read, known by device and inode, so that no output
// of the program replaces one of them: a control file, a distribution file or
// any other input that has the name of an output (or is the file that name
// leads to) stops the program before the output is created.
#pragma once

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "Global.h"

namespace vorn {

// Programs call this first: from then on every file read is noted. (Tests of
// the library that write, read and write again one file in one process are
// no program, and leave it off.)
void watchInputFiles();

// Notes the file open on fd, read under name, as an input of this program
// (once watchInputFiles was called).
void noteInputFile(const std::string& name, int fd);

// True when st is that of a file this program has read.
bool isInputFile(const struct stat& st);

// Stops with error 20 when name (its link followed) is a file this program
// has read: "File: <name> (an output that would replace the input file
// <input>)", or a device, which renaming a file over would replace (as root,
// /dev/null itself): "File: <name> (a device, not a file to write)". Nothing
// happens when name does not exist.
void refuseInputAsOutput(const Global& g, const std::string& name);

// refuseInputAsOutput, and a directory under name, which no file can be
// renamed over: "File: <name> (a directory, not a file to write)". For the
// checks of a program's output names before it writes its first file.
void refuseUnwritableOutput(const Global& g, const std::string& name);

// Stops with error 20 when the folder of name takes no file under the
// temporary name of name (a folder that is not writable, a name too long):
// "File: <name> (<reason>)". The file is created and removed at once.
void checkOutputFolder(const Global& g, const std::string& name);

// Creates the temporary file of the output name as createPartialFile does,
// sparing the files this program reads, and says in a line which stale
// temporary files it removed (not from vnsolv at verbosity 0). nullptr when
// it cannot be created, errno telling why.
std::FILE* createOutputFile(const Global& g, const std::string& name, const char* mode);

}  // namespace vorn
