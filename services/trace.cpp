// The event trace of orv-sim: platform and game code record what happened in a
// pass (music, sleeps, message boxes...), the sim writes it with the pass; and
// the JSON writer that every trace text goes through.
#include "services/trace.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "gfx/gfx.h"
#include "services/number_text.h"

namespace {

// Recorded since the last PlatformTakeTrace. Only orv-sim takes them; in the
// real program the oldest are dropped so that the list stays small.
constexpr size_t MaxEvents = 1024;
std::vector<std::string> Events;

// Shortest text that reads back as the same number; JSON has no NaN or infinity.
template <class T>
void WriteNumber(TJsonWriter& J, T Value) {
    if (!std::isfinite(Value)) {
        J.Null();
        return;
    }
    J.Raw(ShortestText(Value));
}

// Records one event whose detail the writer's callback writes.
template <class TWriteDetail>
void Record(std::string_view Kind, TWriteDetail WriteDetail) {
    if (Events.size() >= MaxEvents)
        Events.erase(Events.begin());
    TJsonWriter J;
    J.BeginObject().Key("kind").Str(Kind).Key("detail");
    WriteDetail(J);
    J.EndObject();
    Events.push_back(J.Text());
}

} // namespace

TJsonWriter& TJsonWriter::Key(std::string_view Name) {
    Separate();
    Out += JsonQuote(Name);
    Out += ':';
    AfterKey = true;
    return *this;
}

TJsonWriter& TJsonWriter::Num(double Value) {
    WriteNumber(*this, Value);
    return *this;
}

TJsonWriter& TJsonWriter::Num(float Value) {
    WriteNumber(*this, Value);
    return *this;
}

TJsonWriter& TJsonWriter::Int(long long Value) {
    return Raw(std::to_string(Value));
}

TJsonWriter& TJsonWriter::Bool(bool Value) {
    return Raw(Value ? "true" : "false");
}

TJsonWriter& TJsonWriter::Str(std::string_view Value) {
    return Raw(JsonQuote(Value));
}

TJsonWriter& TJsonWriter::Null() {
    return Raw("null");
}

TJsonWriter& TJsonWriter::Raw(std::string_view Json) {
    Separate();
    Out += Json;
    return *this;
}

TJsonWriter& TJsonWriter::BeginObject() {
    return Open('{');
}

TJsonWriter& TJsonWriter::EndObject() {
    return Close('}');
}

TJsonWriter& TJsonWriter::BeginArray() {
    return Open('[');
}

TJsonWriter& TJsonWriter::EndArray() {
    return Close(']');
}

TJsonWriter& TJsonWriter::Open(char Bracket) {
    Separate();
    Out += Bracket;
    First = true;
    return *this;
}

TJsonWriter& TJsonWriter::Close(char Bracket) {
    Out += Bracket;
    First = false;
    return *this;
}

void TJsonWriter::Separate() {
    if (AfterKey)
        AfterKey = false;
    else if (!First)
        Out += ',';
    First = false;
}

void TraceEvent(std::string_view Kind, std::string_view Detail) {
    Record(Kind, [Detail](TJsonWriter& J) { J.Str(Detail); });
}

void TraceEvent(std::string_view Kind, long long Detail) {
    Record(Kind, [Detail](TJsonWriter& J) { J.Int(Detail); });
}

void TraceEvent(std::string_view Kind, std::initializer_list<TTraceField> Detail) {
    Record(Kind, [Detail](TJsonWriter& J) {
        J.BeginObject();
        for (const TTraceField& Field : Detail) {
            J.Key(Field.Name);
            if (const auto* Text = std::get_if<std::string_view>(&Field.Value))
                J.Str(*Text);
            else if (const auto* Number = std::get_if<long long>(&Field.Value))
                J.Int(*Number);
            else
                J.Bool(std::get<bool>(Field.Value));
        }
        J.EndObject();
    });
}

std::vector<std::string> PlatformTakeTrace() {
    std::vector<std::string> Taken;
    Taken.swap(Events);
    return Taken;
}

// Bytes that are not valid UTF-8 are written as the Latin-1 character of the
// same value, so the result is always valid JSON.
std::string JsonQuote(std::string_view Text) {
    std::string Out = "\"";
    for (size_t I = 0; I < Text.size();) {
        const uint8_t C = static_cast<uint8_t>(Text[I]);
        uint32_t CodePoint;
        if (C >= 0x80) {
            if (size_t Len = Utf8Sequence(Text, I, CodePoint)) {
                Out.append(Text.substr(I, Len));
                I += Len;
                continue;
            }
        }
        char Buf[8];
        switch (C) {
        case '"': Out += "\\\""; break;
        case '\\': Out += "\\\\"; break;
        case '\n': Out += "\\n"; break;
        case '\r': Out += "\\r"; break;
        case '\t': Out += "\\t"; break;
        default:
            if (C < 0x20 || C >= 0x7F) {
                std::snprintf(Buf, sizeof Buf, "\\u%04x", C);
                Out += Buf;
            } else {
                Out += static_cast<char>(C);
            }
        }
        ++I;
    }
    return Out + "\"";
}
