// The coin wallet over the save database: its own table, made when the wallet is, and a balance held
// in memory that every change writes through at once.
#include "state/Wallet.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <string_view>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace ws {
namespace {

constexpr std::string_view kCreateWallet =
    "CREATE TABLE IF NOT EXISTS wallet(currency TEXT PRIMARY KEY, balance INTEGER NOT NULL)";
constexpr std::string_view kWriteBalance =
    "INSERT INTO wallet(currency, balance) VALUES(?1, ?2) "
    "ON CONFLICT(currency) DO UPDATE SET balance = excluded.balance";
constexpr std::string_view kCoins = "coins";

int saturate(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The table must stand before the wallet's statement is prepared on it.
Database& withWalletTable(Database& db) {
    db.withRecovery([&db] { db.exec(kCreateWallet); });
    return db;
}

}  // namespace

Wallet::Wallet(Database& db) : db_(withWalletTable(db)), write_(db_, kWriteBalance) {
    db_.withRecovery([this] { load(); });
    loaded_ = true;
    // A fresh file after damage holds only what could be read back from the old one, which may
    // not be this balance: it is written there at once, not at the next coin change.
    recoveryHook_ = db_.onRecovery([this] {
        if (loaded_) save([this] { store(); });
    });
}

Wallet::~Wallet() {
    db_.forgetRecovery(recoveryHook_);
}

void Wallet::load() {
    balance_ = 0;
    Statement read(db_.handle(), "SELECT balance FROM wallet WHERE currency = ?1");
    read.bind(1, kCoins);
    if (read.step()) balance_ = saturate(read.columnInt(0));
}

int Wallet::balance() const {
    return balance_;
}

void Wallet::add(int amount) {
    setBalance(saturate(std::int64_t{balance_} + amount));
}

void Wallet::store() {
    write_.bind(1, kCoins).bind(2, balance_);
    write_.step();
    write_.reset();
}

// As for preferences: refused by the disk, the balance holds for this run; met with damage, it is
// written to the fresh file.
void Wallet::setBalance(int amount) {
    balance_ = amount;
    save([this] { db_.withRecovery([this] { store(); }); });
}

void Wallet::save(const std::function<void()>& write) {
    try {
        write();
    } catch (const SaveError& e) {
        log::error("Coin balance not saved, kept for this run only: " + std::string(e.what()));
    }
}

Wallet& walletOf(Runtime& runtime) {
    if (Wallet* wallet = runtime.service<Wallet>()) return *wallet;
    return runtime.provide(std::make_shared<Wallet>(runtime.database()));
}

}  // namespace ws
