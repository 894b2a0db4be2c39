/*
 * Builds tag records without parsing. SetEmptyElement writes the raw text into a per-thread buffer
 * and points the name and attribute pieces at their places in it before Assemble stores them.
 * CopyFrom duplicates another record's storage and gives it its own copy of any heap block.
 */
#include "markup/Xmlnode.h"

#include <cstring>
#include <string>

#include "markup/NodeAllocation.h"

#include "markup/RecordLayout.h"

// The raw text is written first; the pieces are then taken from it, where a
// parse of that text would find them.
void CXmlObject::SetEmptyElement(
    std::string_view name,
    std::initializer_list<std::pair<std::string_view, std::string_view>> attributes)
{
    NoteChange();
    // Reused by every call; the pieces point into it, so it must not change before Assemble.
    thread_local std::string text;
    text.assign(1, '<').append(name);
    for (const auto& [attribute, value] : attributes)
        text.append(1, ' ').append(attribute).append("=\"").append(value).append(1, '"');
    text.append("/>");
    std::vector<CAttributePieces>& pieces = ScratchAttributes();
    // For "<br a=\"v\"/>": at starts at 3, the space; the attribute begins at 4, the value at 7,
    // and at ends at 9.
    size_t at = 1 + name.size();
    for (const auto& [attribute, value] : attributes) {
        const CPiece attributePiece = {text.data() + at + 1, attribute.size()};
        at += 1 + attribute.size() + 2;
        pieces.push_back({attributePiece, {text.data() + at, value.size()}});
        at += value.size() + 1;
    }
    SetFlag(HasTextFlag, true);
    SetFlag(HasNameFlag, true);
    SetKind(KindOf(text.data(), text.size()));
    Assemble({text.data(), text.size()}, {text.data() + 1, name.size()}, pieces.data(),
             pieces.size());
    NoteName();
}

void CXmlObject::CopyFrom(const CXmlObject& other)
{
    // A self-copy would release the block before copying it.
    if (&other == this) return;
    NoteChange();
    ReleaseBlock();
    memcpy(Storage, other.Storage, sizeof Storage);
    if (!other.IsInline() && other.Block() != nullptr) {
        const size_t size = other.Word(0);
        char* block = AllocateRecordBlock(size);
        memcpy(block, other.Block(), size);
        // Replaces the copied address of the other record's block, so the two records do not share
        // it.
        memcpy(Storage, &block, sizeof block);
    }
    Layout = other.Layout;
    // Whether the record lives in a node belongs to this record, not to the source.
    Bits = static_cast<uint8_t>((other.Bits & ~InNodeFlag) | (Bits & InNodeFlag));
    NameCode = other.NameCode;
}
