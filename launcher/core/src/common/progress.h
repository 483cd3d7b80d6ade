#pragma once
// Stage and count reporting of a long job, with the job's cancel flag.
#include <atomic>
#include <cstdint>
#include <functional>

namespace sov::launcher {

class Progress {
public:
    enum class Stage { CheckingImage = 0, Extracting = 1, VerifyingFiles = 2, CheckingFolder = 3, ImportingSaves = 4 };
    using Callback = std::function<void(Stage stage, std::uint64_t done, std::uint64_t total)>;

    Progress() = default;
    /// `cancel` is owned by whoever started the job and set from another thread.
    Progress(Callback callback, const std::atomic<bool>* cancel);

    /// Passes the values to the callback, when there is one; runs on the job's thread.
    void report(Stage stage, std::uint64_t done, std::uint64_t total) const;
    /// The flag's current value; false without a flag.
    bool cancelled() const;

private:
    Callback callback_;
    const std::atomic<bool>* cancel_ = nullptr;
};

}  // namespace sov::launcher
