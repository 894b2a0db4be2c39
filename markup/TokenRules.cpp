/*
 * Gives the plain token rules their built-in marker words, no tag replacement, and every token
 * kept.
 */
#include "markup/TokenRules.h"

#include "markup/Xmlnode.h"

CPlainTokenRules::CPlainTokenRules() : CTokenRules(BuiltInMarkerWords, false) {}

CTokenFate CPlainTokenRules::FateOf(const CXmlObject*)
{
    return CTokenFate::Included;
}

void CPlainTokenRules::ReplaceTag(CXmlNode*, CXmlNode*) {}
