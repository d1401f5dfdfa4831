// The device's local date and culture. Both can be set (scenario scripts, tests); by default the
// date is the machine's local date and the culture "en-US".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ws {

struct Date {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31

    auto operator<=>(const Date&) const = default;
    Date addDays(int days) const;
    int daysSinceEpoch() const;
    static Date fromDaysSinceEpoch(int days);
    static std::optional<Date> parseIso(std::string_view text);  // YYYY-MM-DD
    std::string iso() const;
    bool valid() const;
};

// A culture's short date: "en-US" M/d/yyyy, "en-GB" and "fr-FR" dd/MM/yyyy, "de-DE" dd.MM.yyyy,
// "ja-JP" yyyy/MM/dd, "invariant" MM/dd/yyyy.
class Culture {
public:
    static std::optional<Culture> named(std::string_view name);
    const std::string& name() const { return name_; }
    const std::string& shortDatePattern() const { return pattern_; }
    std::string shortDate(const Date& date) const;
    // Reads a short date written in this culture; empty when the text is not one.
    std::optional<Date> parseShortDate(std::string_view text) const;

private:
    Culture(std::string name, std::string pattern) : name_(std::move(name)), pattern_(std::move(pattern)) {}
    std::string name_;
    std::string pattern_;
};

class Calendar {
public:
    Calendar();
    Date today() const;
    void setToday(Date date) { fixed_ = date; }
    void followMachineClock() { fixed_.reset(); }
    const Culture& culture() const { return culture_; }
    void setCulture(const Culture& culture) { culture_ = culture; }

private:
    std::optional<Date> fixed_;
    Culture culture_;
};

}  // namespace ws
