// The token rules of a conversion for one device: the configuration it was
// chosen from, the page's device-conditional regions and tag replacement.
#pragma once

#include <cstddef>
#include <memory>

#include "conversion/TagReplace.h"
#include "devices/Xmldevice.h"
#include "markup/TokenRules.h"

class CDeviceTokenRules final : public CTokenRules {
public:
    // The configuration is held for the whole conversion, whatever reloads
    // meanwhile; the device is one of its own.
    CDeviceTokenRules(CConfigurationSnapshot configuration, const CDevice* device);
    ~CDeviceTokenRules() override;

    CTokenFate FateOf(const CXmlObject* record) override;
    void ReplaceTag(CXmlNode* node, CXmlNode* lastAdded) override;

    const CConfiguration& Configuration() const { return *Snapshot; }
    const CDevice* Device() const { return ChosenDevice; }
    // The page's length bounds the bytes its replacement texts may add.
    void SetPageLength(size_t length) { Replacements.PageLength = length; }

private:
    CConfigurationSnapshot Snapshot;
    const CDevice* ChosenDevice;
    // The open regions; made by the first marker, as most pages have none.
    std::unique_ptr<CPrePocessControl> Regions;
    CReplacementCounts Replacements;
};

// Chooses the device for the user-agent text (null for the default device)
// from `configuration` and installs its rules in the root's working state,
// in place of any rules it had.
CDeviceTokenRules& AttachDevice(CXmlNode* root, CConfigurationSnapshot configuration,
                                const char* userAgent);
// The same from the published configuration.
CDeviceTokenRules& AttachDevice(CXmlNode* root, const char* userAgent);
// The device the node's document is converted for: null when its rules are
// not a device's (a page parsed without AttachDevice).
const CDevice* DeviceOf(const CXmlNode* node);
