/*
 * Reduces a converted deck to the character repertoire of the device profile: ASCII, Latin-1, or
 * everything. Text runs and the attribute values the deck writes are scanned for characters beyond
 * the limit. In link attributes such a character becomes percent-encoded UTF-8 bytes; elsewhere it
 * becomes an escaped approximation; shift sequences are dropped. Each scan first finds the first
 * character beyond the limit, so text with none is only read and never copied.
 */
#include "conversion/Repertoire.h"

#include <algorithm>
#include <cstring>

#include "conversion/Conversion.h"
#include "devices/Xmldevice.h"
#include "markup/WorkingVariables.h"
#include "markup/Xmlnode.h"

namespace {

// The attributes of WML 1.1 whose values are links.
const char LinkAttributes[] = "href\0src\0onpick\0ontimer\0onenterforward\0onenterbackward\0";

bool IsLinkAttribute(const char* name)
{
    // Walks the NUL-separated names until the empty name that ends the list, comparing without
    // regard to case.
    for (const char* p = LinkAttributes; *p != '\0'; p += strlen(p) + 1)
        if (EqualNoCase(name, p)) return true;
    return false;
}

uint32_t LimitOf(int32_t repertoire)
{
    if (repertoire == RepertoireAscii) return 0x7F;
    if (repertoire == RepertoireLatin1) return 0xFF;
    // Any other repertoire value sets no limit.
    return CRepertoireReduction::AllCharacters;
}

const char* EncodingOf(const CXmlNode* root)
{
    const CWorkingVariables* state = root->GetDocumentState();
    // With no document state the encoding is null.
    return state != nullptr ? state->Encoding : nullptr;
}

// An approximation is text like any other: its '&', '<' and '>', and in an
// attribute its '"', become references, and its '$' is doubled, as the
// deck's escaping has doubled the others already.
void AppendEscaped(const char* text, bool inAttribute, std::string& out)
{
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == '$')
            out += "$$";
        else if (*p == '&')
            out += "&amp;";
        else if (*p == '<')
            out += "&lt;";
        else if (*p == '>')
            out += "&gt;";
        else if (*p == '"' && inAttribute)
            out += "&quot;";
        else
            out += *p;
    }
}

// For example, byte 0xE9 is written as "%E9".
void AppendPercentByte(unsigned char byte, std::string& out)
{
    static const char digits[] = "0123456789ABCDEF";
    out += '%';
    out += digits[byte >> 4];
    out += digits[byte & 0x0F];
}

void AppendPercentUtf8(uint32_t code, std::string& out)
{
    // For example, code 0xE9 is below 0x800, so it is written as two bytes: 0xC0|3 = 0xC3, then
    // 0x80|0x29 = 0xA9, giving "%C3%A9".
    if (code < 0x800) {
        AppendPercentByte(static_cast<unsigned char>(0xC0 | code >> 6), out);
    } else if (code < 0x10000) {
        AppendPercentByte(static_cast<unsigned char>(0xE0 | code >> 12), out);
        AppendPercentByte(static_cast<unsigned char>(0x80 | (code >> 6 & 0x3F)), out);
    } else {
        AppendPercentByte(static_cast<unsigned char>(0xF0 | code >> 18), out);
        AppendPercentByte(static_cast<unsigned char>(0x80 | (code >> 12 & 0x3F)), out);
        AppendPercentByte(static_cast<unsigned char>(0x80 | (code >> 6 & 0x3F)), out);
    }
    AppendPercentByte(static_cast<unsigned char>(0x80 | (code & 0x3F)), out);
}

}  // namespace

const char* ApproximationOf(uint32_t code)
{
    // Approximations must be sorted by First and must not overlap. upper_bound finds the first
    // entry starting after the code, so the entry before it is the only one whose range can hold
    // the code. A code below every First, or in a gap after that entry's Last, gets "?".
    const CApproximation* end = Approximations + ApproximationCount;
    const CApproximation* found = std::upper_bound(
        Approximations, end, code,
        [](uint32_t key, const CApproximation& entry) { return key < entry.First; });
    if (found == Approximations || code > found[-1].Last) return "?";
    return found[-1].Text;
}

// The Characters initializer reads Limit, so Limit must be declared before Characters in the
// class. The encoding is passed only when there is a limit to check.
CRepertoireReduction::CRepertoireReduction(int32_t repertoire, const char* encoding)
    : Limit(LimitOf(repertoire)), Characters(Limit != AllCharacters ? encoding : nullptr)
{
}

CRepertoireReduction::CRepertoireReduction(const CXmlNode* root)
    : CRepertoireReduction(GetDocumentSettings(root)->Repertoire, EncodingOf(root))
{
}

void CRepertoireReduction::Reduce(CXmlNode* node)
{
    CXmlObject* record = node->GetObject();
    // Records without text, and comments, are left as they are.
    if (record == nullptr || record->GetText() == nullptr || record->IsComment()) return;
    if (record->IsTag()) {
        // Declarations, processing instructions and dropped tags are written as they stand, so
        // their attributes are left unchanged.
        if (WritesAttributes(*record)) ReduceAttributes(*record);
        return;
    }
    std::string reduced;
    const size_t length = static_cast<size_t>(record->GetTextLength());
    if (ReduceText(record->GetText(), length, false, false, reduced)) record->ReplaceText(reduced);
}

// Most values hold nothing beyond the repertoire: only the others have their
// attribute's name looked at.
void CRepertoireReduction::ReduceAttributes(CXmlObject& record)
{
    std::string reduced;
    for (int i = 0; i < record.GetAttributeCount(); ++i) {
        const char* value = record.GetAttributeValue(i);
        const char* end = value + record.GetAttributeValueLength(i);
        CDeckCharacter character{};
        // The reader is reset for each value, so state from one value never affects the next.
        Characters.StartText();
        if (NextBeyond(value, end, character) == end) continue;
        // The attribute name is looked up only for a value that has something beyond the limit.
        const bool link = IsLinkAttribute(record.GetAttributeName(i));
        if (ReduceText(value, static_cast<size_t>(end - value), true, link, reduced))
            record.SetAttributeValue(i, reduced.c_str());
    }
}

bool CRepertoireReduction::ReduceText(const char* text, size_t length, bool inAttribute, bool link,
                                      std::string& out)
{
    Characters.StartText();
    const char* end = text + length;
    CDeckCharacter character{};
    const char* p = NextBeyond(text, end, character);
    // Most texts hold nothing beyond the repertoire: they are only read.
    if (p == end) return false;
    // Copies the leading part that needs no change.
    std::string reduced(text, p);
    while (p < end) {
        // At each step p points at a character beyond the limit, held in character. Its
        // replacement is appended, its bytes are skipped, and the plain run up to the next such
        // character is copied.
        AppendReplacement(character, p, inAttribute, link, reduced);
        p += character.Length;
        const char* next = NextBeyond(p, end, character);
        reduced.append(p, next);
        p = next;
    }
    // Swapping hands over the buffer without copying it; out's old contents end up in the local
    // string.
    out.swap(reduced);
    return true;
}

const char* CRepertoireReduction::NextBeyond(const char* p, const char* end, CDeckCharacter& character)
{
    // Bytes that PlainBytes counts as plain are skipped in one step, and only the rest are
    // decoded.
    while ((p += Characters.PlainBytes(p, end)) < end) {
        character = Characters.Read(p, end);
        // A '&' is read as a deck reference, so a reference counts as the character it names and
        // not as '&'.
        if (character.Code == '&') character = ReadDeckReference(p, end);
        if (character.Code == ShiftSequence || (character.Length != 0 && character.Code > Limit)) return p;
        // A character read with zero length advances one byte, so the scan always moves forward.
        p += character.Length != 0 ? character.Length : 1;
    }
    return end;
}

// A shift sequence is left out: every character it selects is beyond the
// repertoire, so the text stays in ASCII.
void CRepertoireReduction::AppendReplacement(CDeckCharacter character, const char* at,
                                             bool inAttribute, bool link, std::string& out) const
{
    if (character.Code == ShiftSequence) return;
    // Outside links, the approximation is escaped like the rest of the deck's text.
    if (!link) {
        AppendEscaped(ApproximationOf(character.Code), inAttribute, out);
    } else if (character.Code != UnknownCharacter) {
        AppendPercentUtf8(character.Code, out);
    } else {
        // A character whose code is unknown is sent as its original bytes, each percent-encoded.
        for (size_t i = 0; i < character.Length; ++i)
            AppendPercentByte(static_cast<unsigned char>(at[i]), out);
    }
}
