/*
 * Checks three lookups of the platform layer: the language read from a locale code, the device
 * facts and their replacement by fixed ones, and which addresses may go to the browser. The first
 * and last run through tables and print the failing entry.
 */
#include <gtest/gtest.h>

#include "engine/platform/Browser.h"
#include "engine/platform/Device.h"

using namespace hy;

TEST(Device, LanguagesFromLocaleCodes) {
    using L = device::Language;
    // Chinese is split by script or region and stays plain Chinese when the code names neither. A
    // real language without a value of its own gives Other, while "C" and an empty code name no
    // language and give Unknown.
    const std::pair<const char*, L> cases[] = {
        {"en_US.UTF-8", L::English},
        {"ar", L::Arabic},
        {"zh", L::Chinese},
        {"zh-Hans", L::ChineseSimplified},
        {"zh_CN", L::ChineseSimplified},
        {"zh-Hant-TW", L::ChineseTraditional},
        {"zh_TW.UTF-8", L::ChineseTraditional},
        {"pt-BR", L::Portuguese},
        {"hi_IN", L::Hindi},
        {"in_ID", L::Indonesian},
        {"nl-NL", L::Other},
        {"C", L::Unknown},
        {"", L::Unknown},
    };
    for (auto& [code, lang] : cases) EXPECT_EQ(device::languageFromLocale(code), lang) << code;
}

TEST(Device, FixedFactsReplaceTheMachinesUntilUnfixed) {
    // Read before anything is fixed, to compare with after unfix().
    device::Info real = device::detect();
    EXPECT_GT(real.memoryMB, 0);
    EXPECT_GE(real.processorCount, 1);
    EXPECT_FALSE(real.osName.empty());

    device::Info phone;
    phone.memoryMB = 3072;
    phone.processorCount = 8;
    phone.processorType = "ARMv8 Cortex-A53";
    phone.osName = "Android";
    phone.osVersion = "10";
    phone.apiLevel = 29;
    phone.language = device::Language::ChineseTraditional;
    device::fix(phone);
    EXPECT_EQ(device::systemMemoryMB(), 3072);
    EXPECT_EQ(device::processorCount(), 8);
    EXPECT_EQ(device::processorType(), "ARMv8 Cortex-A53");
    EXPECT_EQ(device::operatingSystem(), "Android 10");
    EXPECT_EQ(device::info().apiLevel, 29);
    EXPECT_EQ(device::language(), device::Language::ChineseTraditional);
    // The fixed facts are global, so leaving them in place would show the phone to later tests.
    device::unfix();
    EXPECT_EQ(device::systemMemoryMB(), real.memoryMB);
}

TEST(Browser, OnlyPlainWebAddressesAreHandedOn) {
    const std::pair<const char*, bool> cases[] = {
        {"https://haulyard.example/Privacy.html", true},
        {"http://127.0.0.1:8080/TermsAndUse.html", true},
        {"https://haulyard.example/a?b=c&d=e#f", true},
        {"", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"HTTPS://haulyard.example/", false},
        {"https://haulyard.example/a b", false},
        {"https://haulyard.example/\n--new-window", false},
        {"https://haulyard.example/\x7f", false},
    };
    for (auto& [url, ok] : cases) EXPECT_EQ(platform::browsableAddress(url), ok) << url;
    // Opening applies the same rule itself and reports the refusal.
    EXPECT_FALSE(platform::openInBrowser("file:///etc/passwd"));
}
