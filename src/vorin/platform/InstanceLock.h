#pragma once
// One running game per data folder: two games writing one player database would each overwrite
// the other's progress. The lock is an advisory lock on a small file in the folder, held for the
// life of this object; the system drops it when the process ends however it ends, so a crash
// never leaves a stale lock behind.
#include <filesystem>
#include <string>

namespace vorin {

class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    enum class Result { Taken, HeldByAnother, Failed };
    // Takes the lock on `file` (created if missing). error says why when it is not Taken.
    Result Take(const std::filesystem::path& file, std::string& error);
    void Release();

private:
    int fd = -1;
};

}  // namespace vorin
