/*
 * Finds the language and region the device is set to. A request looks at the process-wide
 * overrides first; without one it takes the first locale SDL lists, or failing that the LANG
 * variable, and maps the language code through a table to the engine's enum. The two overrides are
 * independent: an overridden region does not change how Chinese is split, which uses the system
 * locale's own region.
 */
#include "engine/platform/DeviceLocale.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace engine {

namespace {

// An empty optional means the system is asked, while a region that holds an empty string is a real
// override saying that no region is known.
struct LocaleOverrides {
    std::optional<SystemLanguage> language;
    std::optional<std::string> region;
};

LocaleOverrides& Overrides() {
    static LocaleOverrides overrides;
    return overrides;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The emptiness test is needed because all_of is true for an empty range; without it "_CN" would
// pass as a locale with an empty language.
bool AllLetters(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](unsigned char c) { return std::isalpha(c) != 0; });
}

// ISO 639 codes (two letters, and the old or alternative ones systems still give) of each
// language the engine names; Chinese is settled by region afterwards.
constexpr std::pair<std::string_view, SystemLanguage> kLanguageCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"zh", SystemLanguage::Chinese},       {"cs", SystemLanguage::Czech},
    {"da", SystemLanguage::Danish},        {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},       {"et", SystemLanguage::Estonian},
    {"fo", SystemLanguage::Faroese},       {"fi", SystemLanguage::Finnish},
    {"fr", SystemLanguage::French},        {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},         {"he", SystemLanguage::Hebrew},
    {"iw", SystemLanguage::Hebrew},        {"hu", SystemLanguage::Hungarian},
    {"is", SystemLanguage::Icelandic},     {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian},    {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},      {"ko", SystemLanguage::Korean},
    {"lv", SystemLanguage::Latvian},       {"lt", SystemLanguage::Lithuanian},
    {"no", SystemLanguage::Norwegian},     {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian},     {"pl", SystemLanguage::Polish},
    {"pt", SystemLanguage::Portuguese},    {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},       {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sh", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish},       {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish},       {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese},
};

// Expects the region in lower case, as LanguageOf passes it; an empty or other region, such as
// "us", gives plain Chinese.
SystemLanguage ChineseOf(const std::string& region) {
    if (region == "cn" || region == "sg") {
        return SystemLanguage::ChineseSimplified;
    }
    if (region == "tw" || region == "hk" || region == "mo") {
        return SystemLanguage::ChineseTraditional;
    }
    return SystemLanguage::Chinese;
}

std::optional<Locale> FromSdl() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) {
        return std::nullopt;
    }
    std::optional<Locale> first;
    // SDL ends the list with an entry whose language is null, so an empty list is caught here too.
    // country may be null, and building a std::string from null is undefined, hence the empty text
    // in its place.
    if (locales[0].language && locales[0].language[0] != '\0') {
        first = Locale{locales[0].language, locales[0].country ? locales[0].country : ""};
    }
    // The strings have been copied into first by now; freeing the list earlier would make those
    // copies read released memory.
    SDL_free(locales);
    return first;
}

std::optional<Locale> FromEnvironment() {
    const char* lang = std::getenv("LANG");
    return lang ? Device::ParsePosixLocale(lang) : std::nullopt;
}

}  // namespace

std::optional<Locale> Device::SystemLocale() {
    if (std::optional<Locale> locale = FromSdl()) {
        return locale;
    }
    return FromEnvironment();
}

SystemLanguage Device::Language() {
    if (Overrides().language) {
        return *Overrides().language;
    }
    const std::optional<Locale> locale = SystemLocale();
    return locale ? LanguageOf(*locale) : SystemLanguage::Unknown;
}

std::string Device::Region() {
    if (Overrides().region) {
        return *Overrides().region;
    }
    const std::optional<Locale> locale = SystemLocale();
    return locale ? locale->region : std::string();
}

void Device::OverrideLanguage(std::optional<SystemLanguage> language) {
    Overrides().language = language;
}

void Device::OverrideRegion(std::optional<std::string> region) {
    Overrides().region = std::move(region);
}

SystemLanguage Device::LanguageOf(const Locale& locale) {
    const std::string code = Lower(locale.language);
    for (const auto& [iso, language] : kLanguageCodes) {
        if (iso == code) {
            // The table has a single entry for Chinese, so the region decides the variant: "ZH"
            // with "TW" is lowered to "zh" and "tw" and gives ChineseTraditional.
            return language == SystemLanguage::Chinese ? ChineseOf(Lower(locale.region)) : language;
        }
    }
    return SystemLanguage::Unknown;
}

std::optional<Locale> Device::ParsePosixLocale(std::string_view name) {
    // The modifier and the encoding are cut off before the comparison below, so "C.UTF-8" becomes
    // "C" and names no language. When a mark is absent, find returns npos and substr keeps the
    // whole text.
    name = name.substr(0, name.find('@'));
    name = name.substr(0, name.find('.'));
    if (name.empty() || name == "C" || name == "POSIX") {
        return std::nullopt;
    }
    const auto split = name.find_first_of("_-");
    const std::string_view language = name.substr(0, split);
    if (!AllLetters(language) || language.size() > 3) {
        return std::nullopt;
    }
    Locale locale{std::string(language), ""};
    if (split != std::string_view::npos) {
        const std::string_view region = name.substr(split + 1);
        // A region that is not two letters is dropped but the language is kept: "es_419" gives
        // "es" with an empty region.
        if (AllLetters(region) && region.size() == 2) {
            locale.region = std::string(region);
        }
    }
    return locale;
}

}  // namespace engine
