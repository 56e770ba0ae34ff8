/*
 * Turns the JSON text of an ad script into an AdNetworkScript and looks units up in it. Read walks
 * the root object and hands each unit to Unit, which passes its lists to Entries, which calls
 * LoadEntry or ShowEntry for each object in them. The small readers (Ticks, OptionalTicks, Text,
 * Choice) write their target only on success, so a value that cannot be read leaves the default
 * from the header in place. They report to one shared Problems, whose running count tells
 * LoadEntry and ShowEntry whether their entry may be kept.
 */
#include "sdk/AdNetworkScript.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>

#include "engine/resources/SettingsFile.h"

namespace sdk {

namespace {

using json = nlohmann::json;

// Four hours at 60 ticks a second, as everywhere the game takes tick counts.
constexpr std::int64_t kMaxTicks = 864000;
constexpr std::size_t kMaxQuoted = 80;

// Problems found at one place of the script, named by its path ("units.*.loads[1].answer").
class Problems {
public:
    // Both arguments are held by reference and must outlive this object; Read makes it on its
    // stack from its own parameters.
    Problems(const std::string& fileName, std::vector<std::string>& errors)
        : fileName_(fileName), errors_(errors) {}

    // An empty path stands for the root of the script, where the file name alone says the place.
    void Add(const std::string& path, const std::string& what) {
        errors_.push_back(path.empty() ? fileName_ + ": " + what
                                       : fileName_ + " at \"" + path + "\": " + what);
        ++count_;
    }
    std::size_t count() const { return count_; }

private:
    const std::string& fileName_;
    std::vector<std::string>& errors_;
    // Counted here because the caller's list may already hold errors from elsewhere, so its size
    // says nothing about this script.
    std::size_t count_ = 0;
};

std::string Excerpt(std::string_view text) {
    return std::string(text.substr(0, kMaxQuoted));
}

// A unit's id may be a real deployment's, which never goes into a log: only our own ids and
// the catch-all are named, any other unit by its place among the script's units (in the
// order of their ids).
std::string UnitPath(const std::string& unit, std::size_t index) {
    if (unit == "*" || unit.starts_with("house-")) {
        return "units." + Excerpt(unit);
    }
    return "units[" + std::to_string(index) + "]";
}

// Only JSON integers pass: 30 is read, while 30.5, 30.0, "30" and -1 are reported and give
// nothing. Callers must test the optional and not the number, since 0 is a valid count.
std::optional<int> Ticks(const json& value, const std::string& path, Problems& problems) {
    std::optional<std::int64_t> n;
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        // A number beyond int64_t would change its value in the cast, so everything above the
        // limit becomes 864001, which the range check below refuses.
        n = u > static_cast<std::uint64_t>(kMaxTicks) ? kMaxTicks + 1
                                                      : static_cast<std::int64_t>(u);
    } else if (value.is_number_integer()) {
        n = value.get<std::int64_t>();
    }
    if (!n || *n < 0 || *n > kMaxTicks) {
        // The dump replaces invalid UTF-8, where the default handler would throw, so even such a
        // value ends as an error message.
        problems.Add(path, "expected a whole number of ticks from 0 to " +
                               std::to_string(kMaxTicks) + ", found " +
                               Excerpt(value.dump(-1, ' ', false, json::error_handler_t::replace)));
        return std::nullopt;
    }
    return static_cast<int>(*n);
}

// Null reads as absent; anything else must be a tick count.
bool OptionalTicks(const json& value, const std::string& path, Problems& problems,
                   std::optional<int>& out) {
    if (value.is_null()) {
        // Null clears a default as well: initialiseAfterTicks starts as 1 and ends up empty,
        // whereas a bad value would leave the 1.
        out.reset();
        return true;
    }
    const std::optional<int> ticks = Ticks(value, path, problems);
    if (ticks) {
        out = ticks;
    }
    return ticks.has_value();
}

bool Text(const json& value, const std::string& path, Problems& problems, std::string& out) {
    if (!value.is_string()) {
        problems.Add(path, std::string("expected text, found ") + value.type_name());
        return false;
    }
    out = value.get<std::string>();
    return true;
}

template <class E>
bool Choice(const json& value, const std::string& path,
            std::initializer_list<std::pair<const char*, E>> choices, Problems& problems, E& out) {
    // Gathers the names passed over, so that a loop ending without a match can list them all:
    // expected one of "fill", "fail", "silent".
    std::string names;
    for (const auto& [name, choice] : choices) {
        // The match is exact, so "Fill" is not "fill". The type is tested first because
        // get<std::string>() throws on anything but a string.
        if (value.is_string() && value.get<std::string>() == name) {
            out = choice;
            return true;
        }
        names += std::string(names.empty() ? "" : ", ") + "\"" + name + "\"";
    }
    problems.Add(path, "expected one of " + names);
    return false;
}

// The path is that of the object holding the key. This counts as a problem like any other, so one
// misspelt key in a load or show costs the whole entry.
void UnknownKey(const std::string& path, const std::string& key, Problems& problems) {
    problems.Add(path, "unknown key \"" + Excerpt(key) + "\"");
}

// Reads each object of `array` with `entry`; an entry with any problem is left out.
template <class T>
void Entries(const json& array, const std::string& path, Problems& problems,
             const std::function<bool(const json&, const std::string&, T&)>& entry,
             std::vector<T>& out) {
    if (!array.is_array() || array.empty()) {
        problems.Add(path, std::string("expected a list of at least one entry, found ") +
                               (array.is_array() ? "an empty list" : array.type_name()));
        return;
    }
    // Gathered apart from `out`, whose default list must survive until at least one entry has been
    // read; an empty result never replaces it.
    std::vector<T> read;
    for (std::size_t i = 0; i < array.size(); ++i) {
        // The index is the place in the script's array, not among the kept entries: after a
        // dropped loads[0] the next is still loads[1].
        const std::string at = path + "[" + std::to_string(i) + "]";
        if (!array[i].is_object()) {
            problems.Add(at, std::string("expected an object, found ") + array[i].type_name() +
                                 "; entry dropped");
            continue;
        }
        // A fresh value for each entry: keys it omits get the header's defaults, and nothing
        // carries over from the entry before.
        T value;
        if (entry(array[i], at, value)) {
            read.push_back(std::move(value));
        }
    }
    if (read.empty()) {
        problems.Add(path, "no usable entry; the default applies");
        return;
    }
    out = std::move(read);
}

// An entry is kept only when reading it found no problem; otherwise it is dropped, and says so.
bool KeptWithout(Problems& problems, std::size_t problemsBefore, const std::string& path) {
    // The count only grows, so equality means nothing was reported since the caller noted it. With
    // 2 before and one bad tick count it stands at 3, and the line below makes it 4.
    if (problems.count() == problemsBefore) {
        return true;
    }
    problems.Add(path, "entry dropped");
    return false;
}

// Goes on after a bad key, so one run reports every problem of the entry. The results of the
// readers can be ignored because KeptWithout goes by the count; on false `load` may be half
// filled, and Entries discards it.
bool LoadEntry(const json& object, const std::string& path, Problems& problems,
               AdLoadScript& load) {
    const std::size_t before = problems.count();
    for (const auto& [key, value] : object.items()) {
        const std::string at = path + "." + Excerpt(key);
        if (key == "answer") {
            Choice<AdLoadScript::Answer>(value, at,
                                         {{"fill", AdLoadScript::Answer::Fill},
                                          {"fail", AdLoadScript::Answer::Fail},
                                          {"silent", AdLoadScript::Answer::Silent}},
                                         problems, load.answer);
        } else if (key == "afterTicks") {
            if (auto ticks = Ticks(value, at, problems)) {
                load.afterTicks = *ticks;
            }
        } else if (key == "message") {
            Text(value, at, problems, load.message);
        } else if (key == "expireAfterTicks") {
            OptionalTicks(value, at, problems, load.expireAfterTicks);
        } else {
            UnknownKey(path, key, problems);
        }
    }
    return KeptWithout(problems, before, path);
}

bool ShowEntry(const json& object, const std::string& path, Problems& problems,
               AdShowScript& show) {
    const std::size_t before = problems.count();
    for (const auto& [key, value] : object.items()) {
        const std::string at = path + "." + Excerpt(key);
        if (key == "failToShow") {
            // Read into a local first: a set failToShow is what makes the show fail, so it must
            // stay unset unless a text was really read.
            std::string message;
            if (value.is_null()) {
                show.failToShow.reset();
            } else if (Text(value, at, problems, message)) {
                show.failToShow = std::move(message);
            }
        } else if (key == "openAfterTicks" || key == "watchTicks" || key == "rewardDelayTicks") {
            // These three have no "absent" state, so null is an error here, unlike for
            // closeAfterTicks. The conditional yields the field itself, which is then assigned.
            if (auto ticks = Ticks(value, at, problems)) {
                (key == "openAfterTicks" ? show.openAfterTicks
                 : key == "watchTicks"   ? show.watchTicks
                                         : show.rewardDelayTicks) = *ticks;
            }
        } else if (key == "closeAfterTicks") {
            OptionalTicks(value, at, problems, show.closeAfterTicks);
        } else if (key == "reward") {
            Choice<AdShowScript::Reward>(value, at,
                                         {{"beforeClose", AdShowScript::Reward::BeforeClose},
                                          {"afterClose", AdShowScript::Reward::AfterClose},
                                          {"never", AdShowScript::Reward::Never}},
                                         problems, show.reward);
        } else {
            UnknownKey(path, key, problems);
        }
    }
    return KeptWithout(problems, before, path);
}

// A unit with problems keeps what it read well; its bad entries and values are left out.
AdUnitScript Unit(const json& object, const std::string& path, Problems& problems) {
    // Starts with one default load and one default show, so a unit that gives only "loads" still
    // has a show.
    AdUnitScript unit;
    for (const auto& [key, value] : object.items()) {
        const std::string at = path + "." + Excerpt(key);
        if (key == "loads") {
            Entries<AdLoadScript>(
                value, at, problems,
                [&problems](const json& entry, const std::string& where, AdLoadScript& load) {
                    return LoadEntry(entry, where, problems, load);
                },
                unit.loads);
        } else if (key == "shows") {
            Entries<AdShowScript>(
                value, at, problems,
                [&problems](const json& entry, const std::string& where, AdShowScript& show) {
                    return ShowEntry(entry, where, problems, show);
                },
                unit.shows);
        } else if (key == "refreshAfterTicks") {
            OptionalTicks(value, at, problems, unit.refreshAfterTicks);
        } else {
            UnknownKey(path, key, problems);
        }
    }
    return unit;
}

}  // namespace

// A named unit stands alone, with nothing mixed in from "*": if it sets only "loads", its shows
// are the built-in default and not those of "*". The reference points into this script and is good
// only while the script lives and that unit stays in it. The map's std::less<> lets find take the
// string_view without building a string.
const AdUnitScript& AdNetworkScript::ForUnit(std::string_view unit) const {
    const auto found = units.find(unit);
    return found == units.end() ? otherUnits : found->second;
}

// Whatever cannot be read keeps its default, so the caller gets a complete script in each case;
// without a readable root it is the default one.
AdNetworkScript AdNetworkScript::Read(std::string_view text, const std::string& fileName,
                                      std::vector<std::string>& errors) {
    AdNetworkScript script;
    // Root, units, a unit, its list, an entry: anything deeper is not a script.
    const std::optional<json> root = engine::ReadSettingsObject(text, fileName, errors, 6);
    if (!root) {
        return script;
    }
    Problems problems(fileName, errors);
    for (const auto& [key, value] : root->items()) {
        if (key == "initialiseAfterTicks") {
            OptionalTicks(value, key, problems, script.initialiseAfterTicks);
        } else if (key == "units") {
            if (!value.is_object()) {
                problems.Add(key, std::string("expected an object, found ") + value.type_name());
                continue;
            }
            // Counts each key of `units`, "*" and dropped units included: after "*" and
            // "house-rewarded", a third unit is reported as units[2].
            std::size_t index = 0;
            for (const auto& [unit, entry] : value.items()) {
                const std::string path = UnitPath(unit, index++);
                if (!entry.is_object()) {
                    problems.Add(path, std::string("expected an object, found ") +
                                           entry.type_name() + "; unit dropped");
                    continue;
                }
                AdUnitScript read = Unit(entry, path, problems);
                // The catch-all is kept out of `units`, so ForUnit reaches it only by failing to
                // find a name.
                if (unit == "*") {
                    script.otherUnits = std::move(read);
                } else {
                    script.units[unit] = std::move(read);
                }
            }
        } else {
            problems.Add("", "unknown key \"" + Excerpt(key) + "\"");
        }
    }
    return script;
}

}  // namespace sdk
