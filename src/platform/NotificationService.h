// The local stand-in for the device's local-notification service. It delivers nothing; it keeps the
// scheduled notifications in the save database, so that they outlive the run as they would on a
// phone, and lists them for tests and scripts until an initialise with cancelling removes them.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

namespace ws {

class Runtime;
class Database;

struct Notification {
    std::string title;
    std::string text;
    std::int64_t delaySeconds = 0;  // from the moment it was scheduled
    std::string smallIcon;          // empty: none
    std::string largeIcon;
    std::string customData;
    std::int64_t dueAt = 0;  // seconds since the Unix epoch, set when scheduled

    bool operator==(const Notification&) const = default;
};

class NotificationService {
public:
    explicit NotificationService(Runtime& runtime);

    // With cancelPending, every notification scheduled before, in this run or an earlier one, goes.
    void initialize(bool cancelPending);
    bool initialized() const { return initialized_; }
    // Shows once after its delay, even if the game has been closed meanwhile.
    void schedule(Notification notification);
    // Scheduled and not cancelled, oldest first.
    const std::vector<Notification>& pending() const { return pending_; }

    // The custom data of the notification that opened the game; empty when the player opened it.
    const std::string& openingData() const { return openingData_; }
    void setOpeningData(std::string data) { openingData_ = std::move(data); }

private:
    void load();
    void saveFailed(const std::exception& e);

    Database& db_;
    bool stored_ = false;  // the table is usable; otherwise this run keeps its notifications in memory
    bool initialized_ = false;
    std::vector<Notification> pending_;
    std::string openingData_;
};

}  // namespace ws
