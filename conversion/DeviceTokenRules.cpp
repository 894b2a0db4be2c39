/*
 * Decides the fate of each parsed record for one chosen device and forwards tag replacement to
 * that device. Marker records open and close device-conditional regions, and later records are
 * included or excluded by the open regions. AttachDevice builds these rules from a configuration
 * snapshot and installs them in the root's working state. DeviceOf reads the device back through
 * that state.
 */
#include "conversion/DeviceTokenRules.h"

#include <utility>

#include "markup/WorkingVariables.h"
#include "markup/Xmlnode.h"

CDeviceTokenRules::CDeviceTokenRules(CConfigurationSnapshot configuration, const CDevice* device)
    : CTokenRules(configuration->MarkerWords, HasTagReplacements(device)),
      Snapshot(std::move(configuration)),
      ChosenDevice(device)
{
}

CDeviceTokenRules::~CDeviceTokenRules() = default;

CTokenFate CDeviceTokenRules::FateOf(const CXmlObject* record)
{
    const CConfiguration& configuration = *Snapshot;
    if (record->GetMarkerKind(configuration.MarkerWords) != 0) {
        // The region tracker is made only when the first marker arrives. Each marker updates it
        // before being reported as a Marker.
        if (Regions == nullptr) Regions.reset(new CPrePocessControl);
        Regions->OnMarker(record, configuration.MarkerWords);
        return CTokenFate::Marker;
    }
    // Before the first marker no region is open, and the default decides.
    const int included = Regions != nullptr
                             ? Regions->IsIncluded(record, ChosenDevice, configuration.DefaultExclude)
                             : configuration.DefaultExclude;
    // A nonzero result means included. Before any marker, DefaultExclude is used directly: nonzero
    // gives Included and zero gives Excluded.
    return included != 0 ? CTokenFate::Included : CTokenFate::Excluded;
}

void CDeviceTokenRules::ReplaceTag(CXmlNode* node, CXmlNode* lastAdded)
{
    ::ReplaceTag(node, ChosenDevice, Replacements, lastAdded);
}

CDeviceTokenRules& AttachDevice(CXmlNode* root, CConfigurationSnapshot configuration,
                                const char* userAgent)
{
    const CDevice* device = configuration->FindDeviceByUserAgent(userAgent);
    auto rules = std::make_unique<CDeviceTokenRules>(std::move(configuration), device);
    // The reference is taken before the unique_ptr moves into the working state. The state owns
    // the rules from then on, so the reference holds only while those rules stay installed.
    CDeviceTokenRules& installed = *rules;
    root->EnsureWorkingState().InstallTokenRules(std::move(rules));
    return installed;
}

CDeviceTokenRules& AttachDevice(CXmlNode* root, const char* userAgent)
{
    return AttachDevice(root, PublishedConfiguration(), userAgent);
}

const CDevice* DeviceOf(const CXmlNode* node)
{
    const CWorkingVariables* state = node->GetDocumentState();
    if (state == nullptr) return nullptr;
    // dynamic_cast gives null when the installed rules are some other CTokenRules, and then no
    // device is reported.
    const auto* rules = dynamic_cast<const CDeviceTokenRules*>(&state->TokenRules());
    return rules != nullptr ? rules->Device() : nullptr;
}
