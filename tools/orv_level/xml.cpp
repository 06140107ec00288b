// A small tree of the elements of an XML file, read with expat, for the Tiled
// map and tileset files; and the escaping their writer needs.
#include "tools/orv_level/orv_level.h"

#include <expat.h>

namespace {

constexpr size_t kMaxDepth = 32; // Tiled's files nest a handful of levels deep

struct TXmlReader {
    XML_Parser Parser;
    std::vector<TXmlElement*> Open; // the elements not yet closed, the root first
    TXmlElement* Root;
    bool HaveRoot = false;
    std::string Error;
};

void StartElement(void* Data, const XML_Char* Name, const XML_Char** Attributes) {
    auto& R = *static_cast<TXmlReader*>(Data);
    if (R.Open.size() == kMaxDepth) {
        R.Error = "elements nested more than " + std::to_string(kMaxDepth) + " deep";
        XML_StopParser(R.Parser, XML_FALSE);
        return;
    }
    TXmlElement* Element = R.Open.empty() ? R.Root : &R.Open.back()->Children.emplace_back();
    R.HaveRoot = true;
    Element->Name = Name;
    Element->Line = static_cast<int>(XML_GetCurrentLineNumber(R.Parser));
    for (const XML_Char** A = Attributes; *A; A += 2)
        Element->Attributes.emplace_back(A[0], A[1]);
    R.Open.push_back(Element);
}

void EndElement(void* Data, const XML_Char*) {
    static_cast<TXmlReader*>(Data)->Open.pop_back();
}

} // namespace

bool ParseXml(const std::vector<uint8_t>& Bytes, TXmlElement& Root, std::string& Error) {
    Root = TXmlElement{};
    TXmlReader R{XML_ParserCreate("UTF-8"), {}, &Root, false, {}};
    if (!R.Parser) {
        Error = "out of memory";
        return false;
    }
    XML_SetUserData(R.Parser, &R);
    XML_SetElementHandler(R.Parser, StartElement, EndElement);
    // The pointers in Open stay good: only the innermost open element gains
    // children, and none of them is open while it does.
    const bool Ok = XML_Parse(R.Parser, reinterpret_cast<const char*>(Bytes.data()), static_cast<int>(Bytes.size()),
                              XML_TRUE) == XML_STATUS_OK;
    if (!Ok && R.Error.empty())
        R.Error = "line " + std::to_string(XML_GetCurrentLineNumber(R.Parser)) + ": " +
                  XML_ErrorString(XML_GetErrorCode(R.Parser));
    XML_ParserFree(R.Parser);
    if (Ok && !R.HaveRoot)
        R.Error = "no element";
    Error = R.Error;
    return Error.empty();
}

const std::string* FindAttribute(const TXmlElement& Element, std::string_view Name) {
    for (const auto& [Key, Value] : Element.Attributes)
        if (Key == Name)
            return &Value;
    return nullptr;
}

std::string XmlEscape(std::string_view Text) {
    std::string Out;
    for (const char C : Text) {
        switch (C) {
        case '&': Out += "&amp;"; break;
        case '<': Out += "&lt;"; break;
        case '>': Out += "&gt;"; break;
        case '"': Out += "&quot;"; break;
        default: Out += C;
        }
    }
    return Out;
}
