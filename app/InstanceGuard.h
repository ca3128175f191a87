// One running program per data folder. A lock file in the data folder marks the running
// instance (a lock left by a crashed one is taken over); a local socket named after the
// folder lets a second start ask the first to bring its main window forward.
#pragma once

#include <functional>
#include <memory>
#include <string>

class QLockFile;
class QLocalServer;

namespace mk {

inline constexpr char kInstanceLockFile[] = "MossKit.lock";

class InstanceGuard {
  public:
    enum class Outcome {
        kFirst,            // this process runs the data folder
        kOtherRaised,      // another one does and has brought its window forward
        kOtherUnreachable  // another one holds the lock but did not answer
    };

    explicit InstanceGuard(std::string dataFolder);
    ~InstanceGuard();

    Outcome Acquire();
    // Answers later starts; `raise` brings the main window forward.
    void Listen(std::function<void()> raise);

    static std::string ServerName(const std::string& dataFolder);

  private:
    bool AskRunningInstance();

    std::string m_dataFolder;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QLocalServer> m_server;
};

}  // namespace mk
