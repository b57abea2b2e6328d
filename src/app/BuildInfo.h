#pragma once
// The release this build belongs to and the commit it was made from (written at build time).

namespace dravenna {

const char* BuildVersion();  // the project's version, "0.1"
const char* BuildCommit();   // abbreviated commit id, "-modified" when built with local changes,
                             // or "unknown" outside a git checkout

}  // namespace dravenna
