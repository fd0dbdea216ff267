#pragma once

#include <string>

namespace roccalc::files {

// Where the bytes for an output name go, found before anything is written.
struct OutputTarget {
    enum class Kind {
        Descriptor,  // one of the program's own open streams: written into
        Name,        // the end of the name's links: a file, a device or nothing yet
        Refused,     // `reason` says why nothing may be written
    };
    Kind kind = Kind::Refused;
    int descriptor = -1;
    std::string name;
    std::string reason;
};

// Follows the name's links as the kernel's rules for shared folders have
// it, whatever the machine's setting: in a sticky folder that everyone may
// write, a link is followed only when it belongs to the user or to the
// folder's owner. A name that ends at one of the program's own open
// descriptors (/dev/stdout, /dev/fd/N, /proc/self/fd/N, or a file that is
// the one behind standard output or standard error) gives that descriptor.
OutputTarget findOutputTarget(const std::string& path);

// Why a regular file in a shared sticky folder may not be replaced: it
// belongs neither to the user nor to the folder's owner (the kernel would
// refuse to open it for writing there too). Empty when it may be.
std::string sharedFolderFileProblem(const std::string& name);

}  // namespace roccalc::files
