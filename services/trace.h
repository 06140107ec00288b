// services/trace — the events of a pass for orv-sim's trace (music, sleeps,
// message boxes, files...), and the small JSON writer that every trace text
// goes through: callers give fields and values, never JSON text.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A JSON text written value by value: keys and values in order, the commas
// between the members of an object or an array placed as they come.
class TJsonWriter {
public:
    TJsonWriter& Key(std::string_view Name);
    // Numbers are exact: the shortest text that reads back as the same value;
    // JSON has no NaN or infinity, so those are written null.
    TJsonWriter& Num(double Value);
    TJsonWriter& Num(float Value);
    TJsonWriter& Int(long long Value);
    TJsonWriter& Bool(bool Value);
    TJsonWriter& Str(std::string_view Value);
    TJsonWriter& Null();
    // A value that is JSON text already (an event taken from the trace).
    TJsonWriter& Raw(std::string_view Json);
    TJsonWriter& BeginObject();
    TJsonWriter& EndObject();
    TJsonWriter& BeginArray();
    TJsonWriter& EndArray();
    const std::string& Text() const { return Out; }

private:
    std::string Out;
    bool First = true;     // nothing written yet in the current object or array
    bool AfterKey = false; // the next value belongs to the key just written
    void Separate();
    TJsonWriter& Open(char Bracket);
    TJsonWriter& Close(char Bracket);
};

// One field of an event's detail: a text, a whole number or a flag.
struct TTraceField {
    std::string_view Name;
    std::variant<std::string_view, long long, bool> Value;
};

// ---------------------------------------------------------------------------
// trace.cpp
// ---------------------------------------------------------------------------

// Records an event of the current pass, {"kind":Kind,"detail":Detail}, with
// a text, a whole number or an object of fields as its detail.
void TraceEvent(std::string_view Kind, std::string_view Detail);
void TraceEvent(std::string_view Kind, long long Detail);
void TraceEvent(std::string_view Kind, std::initializer_list<TTraceField> Detail);
// Takes the events recorded since the last call, each a JSON object.
std::vector<std::string> PlatformTakeTrace();
// Text as a JSON string: quoted, escaped, valid UTF-8 kept and any other byte
// written as the Latin-1 character of the same value.
std::string JsonQuote(std::string_view Text);
