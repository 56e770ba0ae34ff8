#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/resources/EnumNames.h"

namespace engine {

// The device's language as the engine numbers it: these values (Chinese 6, ChineseSimplified
// 40, ChineseTraditional 41, ...) are what data and settings store, so they never change.
enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Unknown
};

template <>
struct EnumNames<SystemLanguage> {
    // clang-format off
    static constexpr std::array<std::string_view, 43> names{
        "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian",
        "Catalan", "Chinese", "Czech", "Danish", "Dutch",
        "English", "Estonian", "Faroese", "Finnish", "French",
        "German", "Greek", "Hebrew", "Hungarian", "Icelandic",
        "Indonesian", "Italian", "Japanese", "Korean", "Latvian",
        "Lithuanian", "Norwegian", "Polish", "Portuguese", "Romanian",
        "Russian", "SerboCroatian", "Slovak", "Slovenian", "Spanish",
        "Swedish", "Thai", "Turkish", "Ukrainian", "Vietnamese",
        "ChineseSimplified", "ChineseTraditional", "Unknown"};
    // clang-format on
};

// One locale as the system names it: an ISO 639 language code ("zh") and, when known, an
// ISO 3166 region code ("CN"), both as given (case not changed).
struct Locale {
    std::string language;
    std::string region;
};

namespace Device {

// The device's language: the first of SDL's preferred locales, else the LANG environment
// variable, else Unknown; the probe's override first of all. Chinese is told apart by region
// (CN and SG simplified; TW, HK and MO traditional; else plain Chinese). Main thread only;
// asks the system each call (cheap, but not per frame).
SystemLanguage Language();
// The two-letter region code of the device's locale as the system gives it ("CN"), or empty
// when none is known. Same sources and order as Language().
std::string Region();

// What the system reports before any override: SDL's first preferred locale, else LANG.
std::optional<Locale> SystemLocale();

// Overrides for runs that pretend to be another device (the probe). nullopt gives the system's
// answer back.
void OverrideLanguage(std::optional<SystemLanguage> language);
void OverrideRegion(std::optional<std::string> region);

// The engine language of an ISO 639 code with its region: "zh" + "TW" is ChineseTraditional,
// "en" is English, an unknown or empty code is Unknown. Case-insensitive.
SystemLanguage LanguageOf(const Locale& locale);
// A POSIX locale name ("zh_CN.UTF-8", "pt_BR@euro", "en"): language and region; nullopt for
// empty, "C" and "POSIX", which name no language.
std::optional<Locale> ParsePosixLocale(std::string_view name);

}  // namespace Device

}  // namespace engine
