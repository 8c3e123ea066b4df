#pragma once

// Networks and fitness services (connectedNetworks.networkId, sharedLog.soc_network).
enum SocialNetworksTypes : int {
    SocialNetworkFacebook = 0,
    SocialNetworkTwitter = 1,
    SocialNetworkRunkeeper = 2,
    SocialNetworkFitbit = 3,
    SocialNetworkMapMyRun = 4,
};
