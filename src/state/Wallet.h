// The player's coins: one balance, kept in the save database beside the preferences in a table of
// its own (the row "coins" of "wallet"). The wallet refuses nothing: callers check the balance
// before spending. Sums saturate at the limits of a 32-bit int instead of wrapping.
#pragma once

#include <functional>

#include "engine/PrefStore.h"

namespace ws {

class Runtime;

class Wallet {
public:
    explicit Wallet(Database& db);
    ~Wallet();
    Wallet(const Wallet&) = delete;
    Wallet& operator=(const Wallet&) = delete;

    int balance() const;
    void add(int amount);  // signed: spending adds a negative amount
    void setBalance(int amount);

private:
    void load();
    void store();
    void save(const std::function<void()>& write);  // a write the disk refuses is logged, not thrown

    Database& db_;
    int balance_ = 0;
    bool loaded_ = false;
    Statement write_;
    int recoveryHook_ = 0;
};

// The runtime's wallet, made over its save database on first use.
Wallet& walletOf(Runtime& runtime);

}  // namespace ws
