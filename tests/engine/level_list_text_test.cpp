// The level list's text reader.
#include <gtest/gtest.h>

#include "engine/engine.h"

namespace {

// A list entry with its names held as std::string, so the defaulted == compares whole lists by
// text and number.
struct TEntry {
    std::string File;
    int32_t Extra;
    std::string Music;
    int32_t Time;
    bool operator==(const TEntry&) const = default;
};

// The entries come back even when the reader returns false, so a test can check both the flag and
// what was kept.
std::vector<TEntry> Parse(std::string_view Text, bool* Converted = nullptr) {
    TLevelList Levels;
    const bool Ok = ParseLevelList(std::vector<uint8_t>(Text.begin(), Text.end()), Levels);
    if (Converted)
        *Converted = Ok;
    std::vector<TEntry> Out;
    for (const TLevelEntry& E : Levels)
        Out.push_back({std::string(StrView(E.LevelFile)), E.Extra, std::string(StrView(E.MusicFile)), E.TimeLimit});
    return Out;
}

TEST(EngineLevelList, ReadsGroupsOfFourLines) {
    // 45 characters over the limit. The cut case also shows that the rest of the line is
    // discarded, since the number after it still reads as 1.
    const std::string Long(300, 'x');
    struct Case {
        const char* Title;
        std::string Text;
        std::vector<TEntry> Expected;
    } Cases[] = {
        {"one group, CR LF", "Level1.zlv\r\n0\r\nLevel1.mp3\r\n300\r\n", {{"Level1.zlv", 0, "Level1.mp3", 300}}},
        {"LF alone, no final line end", "My Level.zlv\n-4\nm.mp3\n90", {{"My Level.zlv", -4, "m.mp3", 90}}},
        {"an empty line after the group adds an empty entry", "a\n1\nb\n2\n\n", {{"a", 1, "b", 2}, {"", 0, "", 0}}},
        {"a number followed by words", "a\n12 extra words\nb\n\t 7\n", {{"a", 12, "b", 7}}},
        {"an empty number line takes the next line's number", "a\n\n7\nb\n5\n", {{"a", 7, "b", 5}}},
        {"a lone CR is dropped", "a\rb\n1\nc\n2\n", {{"ab", 1, "c", 2}}},
        {"a long name is cut to 255", Long + "\n1\nm\n2\n", {{Long.substr(0, 255), 1, "m", 2}}},
        {"Ctrl-Z where a group begins ends the list",
         "a\n1\nb\n2\n\x1A"
         "c\n3\nd\n4\n",
         {{"a", 1, "b", 2}}},
        {"the file ends inside a group", "a\n1\n", {{"a", 1, "", 0}}},
        {"empty", "", {}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Title);
        // Starts opposite to the expected result, so the check below fails if the flag is never
        // written.
        bool Converted = false;
        EXPECT_EQ(Parse(C.Text, &Converted), C.Expected);
        EXPECT_TRUE(Converted);
    }
}

// Two ways to fail: "ten" has no digits, and 99999999999 is above the int32_t maximum of
// 2147483647. Both fields become 0, not a clamped value, and the group is still added.
TEST(EngineLevelList, ANumberThatDoesNotConvertReadsAsZero) {
    bool Converted = true;
    EXPECT_EQ(Parse("a\nten\nb\n99999999999\n", &Converted), (std::vector<TEntry>{{"a", 0, "b", 0}}));
    EXPECT_FALSE(Converted);
}

} // namespace
