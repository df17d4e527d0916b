#pragma once
#include <string>
#include <string_view>

// Facts about the device the game runs on. They come from here alone, so that a play-through can fix
// them and a run does not depend on the machine.
namespace hy::device {

/// The user's language, as the device reports it.
enum class Language {
    Unknown,
    English,
    Arabic,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    French,
    German,
    Hindi,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Portuguese,
    Russian,
    Spanish,
    Other,
};

struct Info {
    int memoryMB = 4096;        ///< system memory in megabytes
    int processorCount = 4;     ///< logical processors
    std::string processorType;  ///< the processor's description, e.g. "ARMv8 Cortex-A53"
    std::string osName;         ///< e.g. "Linux", "Android"
    std::string osVersion;      ///< e.g. "6.1.0"
    int apiLevel = 0;           ///< the platform's API level where it has one, else 0
    std::string deviceModel;    ///< the maker's model name, "" when unknown
    Language language = Language::English;
    std::string languageCode = "en";  ///< the locale's code, e.g. "pt-BR"
    bool tiltSensor = false;          ///< an accelerometer, whose readings steer by tilting the device
};

/// The facts in force: the device's own, or those fixed by fix().
const Info& info();
int systemMemoryMB();
int processorCount();
std::string processorType();
/// The OS name and version in one text, e.g. "Linux 6.1.0".
std::string operatingSystem();
Language language();
/// The language a locale code names ("zh-Hant", "pt_BR.UTF-8", "ar").
Language languageFromLocale(std::string_view code);

/// Replaces the device's facts, for play-throughs and tests.
void fix(const Info& facts);
/// Goes back to the device's own facts.
void unfix();
/// What the device itself reports, whatever is fixed.
Info detect();

}  // namespace hy::device
