// Dates and culture-specific short dates.
#include "engine/Calendar.h"

#include <cctype>
#include <chrono>
#include <ctime>

namespace ws {

// Converts dates to and from a day count, ISO text and a culture's short form. Day arithmetic goes
// through the count: addDays turns a date into days since 1970-01-01, adds, and converts back.
// Both parsers eat their text from the front through readNumber and accept a date when no text is
// left over and valid() agrees. shortDate and parseShortDate walk the same culture pattern in runs
// of equal letters, so changing a pattern changes writing and reading together. Calendar::today
// prefers a date that was set over the machine's clock.
bool Date::valid() const {
    using namespace std::chrono;
    return year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                          std::chrono::day{static_cast<unsigned>(day)}}
        .ok();
}

// 1970-01-01 gives 0, 1970-02-01 gives 31, and earlier dates are negative: 1969-12-31 gives -1.
int Date::daysSinceEpoch() const {
    using namespace std::chrono;
    sys_days d{year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}}};
    return static_cast<int>(d.time_since_epoch().count());
}

Date Date::fromDaysSinceEpoch(int days) {
    using namespace std::chrono;
    year_month_day ymd{sys_days{std::chrono::days{days}}};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

Date Date::addDays(int days) const {
    // Going through the day count settles month ends and leap years: 2024-02-28 plus 2 days is
    // 2024-03-01.
    return fromDaysSinceEpoch(daysSinceEpoch() + days);
}

std::string Date::iso() const {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
    return buf;
}

namespace {

// Reads exactly `width` digits, or 1 to `width` digits when `exact` is false.
bool readNumber(std::string_view& text, int minDigits, int maxDigits, int& out) {
    int n = 0, digits = 0;
    // Stops at maxDigits even when more digits follow: with a limit of 2, "123" yields 12 and
    // leaves "3" in the text. The cast is needed because isdigit is undefined for negative char
    // values.
    while (digits < maxDigits && !text.empty() && std::isdigit(static_cast<unsigned char>(text[0]))) {
        n = n * 10 + (text[0] - '0');
        text.remove_prefix(1);
        ++digits;
    }
    // The digits read so far stay removed from the text on failure, but out keeps its old value.
    if (digits < minDigits) return false;
    out = n;
    return true;
}

}  // namespace

std::optional<Date> Date::parseIso(std::string_view text) {
    Date d;
    if (!readNumber(text, 4, 4, d.year) || text.empty() || text[0] != '-') return std::nullopt;
    text.remove_prefix(1);
    if (!readNumber(text, 2, 2, d.month) || text.empty() || text[0] != '-') return std::nullopt;
    text.remove_prefix(1);
    // The date must end the text, and the calendar check refuses days that do not exist, such as
    // 2023-02-29.
    if (!readNumber(text, 2, 2, d.day) || !text.empty() || !d.valid()) return std::nullopt;
    return d;
}

std::optional<Culture> Culture::named(std::string_view name) {
    struct Known {
        const char* name;
        const char* pattern;
    };
    static const Known known[] = {{"en-US", "M/d/yyyy"},   {"en-GB", "dd/MM/yyyy"},
                                  {"fr-FR", "dd/MM/yyyy"}, {"de-DE", "dd.MM.yyyy"},
                                  {"ja-JP", "yyyy/MM/dd"}, {"invariant", "MM/dd/yyyy"}};
    // The match is exact, including upper and lower case.
    for (const Known& k : known)
        if (name == k.name) return Culture(k.name, k.pattern);
    return std::nullopt;
}

std::string Culture::shortDate(const Date& date) const {
    std::string out;
    std::string_view p = pattern_;
    while (!p.empty()) {
        char c = p[0];
        size_t run = 1;
        // Takes one run of equal characters at a time: "M/d/yyyy" splits into M, /, d, / and yyyy.
        while (run < p.size() && p[run] == c)
            ++run;
        char buf[8];
        if (c == 'y') {
            std::snprintf(buf, sizeof buf, "%04d", date.year);
            out += buf;
        } else if (c == 'M' || c == 'd') {
            int v = c == 'M' ? date.month : date.day;
            // The run length decides the padding: 7 March 2024 is "3/7/2024" in en-US and
            // "07/03/2024" in en-GB.
            std::snprintf(buf, sizeof buf, run >= 2 ? "%02d" : "%d", v);
            out += buf;
        } else {
            out.append(run, c);
        }
        p.remove_prefix(run);
    }
    return out;
}

std::optional<Date> Culture::parseShortDate(std::string_view text) const {
    Date d;
    std::string_view p = pattern_;
    while (!p.empty()) {
        char c = p[0];
        size_t run = 1;
        while (run < p.size() && p[run] == c)
            ++run;
        // A single M or d reads one or two digits, so en-US takes both "3/7/2024" and
        // "03/07/2024"; a doubled letter demands exactly two.
        bool ok = true;
        if (c == 'y')
            ok = readNumber(text, 4, 4, d.year);
        else if (c == 'M')
            ok = readNumber(text, run >= 2 ? 2 : 1, 2, d.month);
        else if (c == 'd')
            ok = readNumber(text, run >= 2 ? 2 : 1, 2, d.day);
        else
            for (size_t i = 0; i < run && ok; ++i) {
                ok = !text.empty() && text[0] == c;
                if (ok) text.remove_prefix(1);
            }
        if (!ok) return std::nullopt;
        p.remove_prefix(run);
    }
    if (!text.empty() || !d.valid()) return std::nullopt;
    return d;
}

// Dereferences without a test, so "en-US" must stay in the table of Culture::named.
Calendar::Calendar() : culture_(*Culture::named("en-US")) {}

Date Calendar::today() const {
    if (fixed_) return *fixed_;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace ws
