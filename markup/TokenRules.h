// The rules the tree builder places a page's tokens by, beyond its own: the
// words that open and close device-conditional regions, the fate of each
// token, and tag replacement. A document's working state owns its rules; a
// root that was given none reads by the plain rules below.
#pragma once

class CXmlNode;
class CXmlObject;
struct CMarkerWords;

// What becomes of a token outside the tree builder's own rules.
enum class CTokenFate {
    // A region marker: the regions took it, and it is not placed.
    Marker,
    // Inside the regions meant for the device.
    Included,
    // Outside them: dropped, but for the page's skeleton.
    Excluded,
};

class CTokenRules {
public:
    virtual ~CTokenRules() = default;
    CTokenRules(const CTokenRules&) = delete;
    CTokenRules& operator=(const CTokenRules&) = delete;

    // The words that open and close regions; comments are read by them.
    const CMarkerWords& MarkerWords() const { return *Words; }
    // True when ReplaceTag may replace a tag (asked for every tag, so kept
    // as a flag rather than a call).
    bool ReplacesTags() const { return Replaces; }

    // Called for every token in page order, markers included.
    virtual CTokenFate FateOf(const CXmlObject* record) = 0;
    // Replaces the tag of `node`, which already belongs to the document being
    // built, typically by parsing a replacement text into that document (so
    // it may be called again from inside itself). `lastAdded` is the tree
    // builder's last node before the tag.
    virtual void ReplaceTag(CXmlNode* node, CXmlNode* lastAdded) = 0;

protected:
    CTokenRules(const CMarkerWords& words, bool replacesTags) : Words(&words), Replaces(replacesTags)
    {
    }

private:
    const CMarkerWords* Words;
    bool Replaces;
};

// The built-in marker words, every token kept, no tag replaced.
class CPlainTokenRules final : public CTokenRules {
public:
    CPlainTokenRules();
    CTokenFate FateOf(const CXmlObject* record) override;
    void ReplaceTag(CXmlNode* node, CXmlNode* lastAdded) override;
};
