#pragma once
// The stop signals (SIGTERM, SIGINT, SIGHUP) as a readable pipe, so that a program with an
// event loop ends in good order — its unsaved work kept — instead of dying inside the signal.

namespace vantor {

// While installed, each stop signal writes one byte to a pipe instead of ending the process;
// the program watches fd() and ends itself. One object per process; destroying it restores
// the default actions.
class StopRequests {
  public:
    StopRequests() = default;
    ~StopRequests();
    StopRequests(const StopRequests&) = delete;
    StopRequests& operator=(const StopRequests&) = delete;

    // Installs the handlers; false (nothing changed) when the pipe or a handler cannot be made
    // or another object is installed already.
    bool install();
    // Readable once a stop signal came; -1 when not installed.
    int fd() const { return readFd_; }
    // Reads the pending bytes, so that fd() waits for the next signal.
    void drain();

  private:
    int readFd_ = -1;
    int writeFd_ = -1;
};

}  // namespace vantor
