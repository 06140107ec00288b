// The trace's JSON: quoting, the typed writer and the events' detail forms.
#include <gtest/gtest.h>

#include <limits>

#include "services/trace.h"

namespace {

// Compares exact text at three levels: a quoted string, a document from TJsonWriter and whole
// events. Events gather in a shared list until PlatformTakeTrace hands them over and empties it,
// so the event test depends on the order of its calls.
TEST(JsonQuote, EscapesWhatJsonNeedsAndKeepsUtf8) {
    // The literals with \x9F break off before the "e", because a hex escape takes in all hex
    // digits that follow. Bytes that form no valid UTF-8 are escaped one by one.
    struct Case {
        std::string In, Out;
    } Cases[] = {
        {"plain", "\"plain\""},
        {"say \"hi\"\\", "\"say \\\"hi\\\"\\\\\""},
        {"a\nb\tc\x01", "\"a\\nb\\tc\\u0001\""},
        {"Gr\xC3\xBC\xC3\x9F"
         "e",
         "\"Gr\xC3\xBC\xC3\x9F"
         "e\""},                                       // valid UTF-8 stays
        {"caf\xE9", "\"caf\\u00e9\""},                 // a Latin-1 byte is escaped
        {"\xC3", "\"\\u00c3\""},                       // a cut sequence too
        {"\xED\xA0\x80", "\"\\u00ed\\u00a0\\u0080\""}, // no surrogates
        {"\xF5\x80\x80", "\"\\u00f5\\u0080\\u0080\""}, // no lead byte above F4
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.In);
        EXPECT_EQ(JsonQuote(C.In), C.Out);
    }
}

TEST(TJsonWriter, SeparatesMembersAndWritesExactNumbers) {
    TJsonWriter J;
    // JSON has no infinity or NaN, so both are written as null.
    J.BeginObject()
        .Key("a")
        .Num(0.1)
        .Key("b")
        .Num(std::numeric_limits<double>::infinity())
        .Key("c")
        .Num(2.5f)
        .Key("list")
        .BeginArray();
    // The first EndArray closes the empty inner array, the second the list itself.
    J.Int(-3).Bool(true).Str("x").Null().Raw("{\"k\":1}").BeginArray().EndArray().EndArray();
    J.Key("nan").Num(std::numeric_limits<double>::quiet_NaN()).EndObject();
    EXPECT_EQ(J.Text(), R"({"a":0.1,"b":null,"c":2.5,"list":[-3,true,"x",null,{"k":1},[]],"nan":null})");
}

TEST(TraceEvent, TextNumberAndFieldDetails) {
    // Drops events left by earlier tests, which would otherwise come first in the comparison
    // below.
    PlatformTakeTrace();
    TraceEvent("game", "new");
    TraceEvent("sleep", 3000);
    const std::string Path = "Levels\\Level1.zlv";
    TraceEvent("level", {{"file", Path}, {"loaded", false}, {"choice", 2}});
    TraceEvent("text", "say \"hi\"");
    EXPECT_EQ(PlatformTakeTrace(),
              (std::vector<std::string>{
                  R"({"kind":"game","detail":"new"})", R"({"kind":"sleep","detail":3000})",
                  R"({"kind":"level","detail":{"file":"Levels\\Level1.zlv","loaded":false,"choice":2}})",
                  R"({"kind":"text","detail":"say \"hi\""})"}));
    EXPECT_TRUE(PlatformTakeTrace().empty());
}

} // namespace
